#pragma once
// A small run for the character's tests: a column of fake blocks under the character, its
// animator with one state per trigger (strike clips fire their impact events at 0.1 s), the
// gesture detector, the sound player with silent clips, the score, the heart display and the camera
// shake: the parts of the game scene the character works with. It has no game manager, so a strike
// shakes nothing; PublishStandInManager adds one for the tests of what the strikes do through it.

#include <memory>
#include <string>
#include <vector>

#include "game/audio/audio_player_control.h"
#include "game/audio/sound_control.h"
#include "game/blocks/i_block.h"
#include "game/character/charactor_control.h"
#include "game/character/check_hit_block.h"
#include "game/character/health_control.h"
#include "game/flow/game_manager.h"
#include "game/hazards/knife_handler.h"
#include "game/input/swipe_detector.h"
#include "game/persistence/save_system.h"
#include "game/presentation/camera_shake.h"
#include "game/scoring/score_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/vibration.h"
#include "tests/platform/scene_fixture.h"

namespace character_testing {

using Strike = CharactorControl::Charactor_anim;

// Takes one kind of strike and flies off sideways; any other strike stuns the living
// character, as the real kinds do.
class FakeBlock final : public platform::Behaviour, public IBlock {
  public:
    Strike accepts = Strike::LeftHit;
    std::vector<Strike> struck;

    void set(platform::Color) override {}
    void CheckHit(Strike anim) override {
        struck.push_back(anim);
        if (anim == accepts) {
            object().set_position(object().position() + platform::Vec3{15, 0, 0});
            return;
        }
        if (CharactorControl* c = CharactorControl::instance.get(); c && !c->PlayerDeath) c->Stun();
    }
    BlockType getType() override { return BlockType::Normal_right; }
};

inline std::shared_ptr<const platform::AnimatorController> CharacterController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->states.push_back({"Idle", nullptr});
    const struct {
        const char* trigger;
        const char* event;  // the impact event, if the clip strikes
    } clips[] = {
        {"TAPHIT", "Tap"},           {"LEFTHIT", "HitLeft"},  {"RIGHTHIT", "HitRight"},
        {"UPLEFTHIT", "HitUp"},      {"UPRIGHTHIT", "HitUp"}, {"DOWNLEFTHIT", "HitDown"},
        {"DOWNRIGHTHIT", "HitDown"}, {"FALL", nullptr},       {"DEATH", nullptr},
        {"STUN", nullptr},           {"REVIVE", nullptr},     {"HURT", nullptr},
    };
    for (const auto& c : clips) {
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = c.trigger;
        clip->length = 0.3f;
        if (c.event) clip->events.push_back({0.1f, c.event});
        controller->states.push_back({c.trigger, clip});
        controller->transitions.push_back({"", c.trigger, c.trigger});
        controller->transitions.push_back({c.trigger, "Idle", "", true});
    }
    return controller;
}

inline std::shared_ptr<const platform::AudioClip> SilentClip(std::string name) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(4410, 0.0f);  // 0.1 s
    return clip;
}

struct CharacterScene {
    static constexpr std::uint32_t kKnifeLayer = 3;

    platform::log::Capture log;
    platform::Scene scene;
    std::vector<std::string> sounds;  // clip names, in the order they started
    int vibrations = 0;

    Save_system* save = nullptr;
    SwipeDetector* detector = nullptr;
    ScoreController* score = nullptr;
    Health_Control* hearts = nullptr;
    platform::Sprite full_heart = std::make_shared<platform::SpriteArt>();
    platform::Sprite empty_heart = std::make_shared<platform::SpriteArt>();
    GameManager* manager = nullptr;
    CameraShake* shake = nullptr;
    CharactorControl* character = nullptr;
    platform::Animator* animator = nullptr;
    std::vector<FakeBlock*> blocks;  // top first

    CharacterScene() {
        scene.system<platform::AudioSystem>().add_start_listener(
            [this](const platform::AudioSource& s) { sounds.push_back(s.clip ? s.clip->name : ""); });
        scene.system<platform::Vibration>().add_listener([this] { ++vibrations; });

        platform::Scene::Build build(scene);
        save = &scene.create("save").add<Save_system>();
        AddSoundPlayer();
        detector = &scene.create("detector").add<SwipeDetector>();
        detector->detectSwipeOnlyAfterRelease = false;
        score = &scene.create("score").add<ScoreController>();
        AddHeartDisplay();
        shake = &scene.create("camera").add<CameraShake>();

        for (int i = 0; i < 3; ++i) blocks.push_back(&AddBlock({0, 0.5f - static_cast<float>(i), 0}));
        AddCharacter({0, 1.6f, 0});

        detector->SwipeUp.add(*character, &CharactorControl::HitUp);
        detector->SwipeDown.add(*character, &CharactorControl::HitDown);
        detector->SwipeLeft.add(*character, &CharactorControl::HitLeft);
        detector->SwipeRight.add(*character, &CharactorControl::HitRight);
        detector->OnTap.add(*character, &CharactorControl::Tap);
    }

    void AddSoundPlayer() {
        auto& player = scene.create("sound").add<SoundControl>();
        player.SoundPrefab = {"Sound", [](platform::Object& root) {
                                  root.add<platform::AudioSource>();
                                  root.add<AudioPlayer_Control>();
                              }};
        for (const char* name : {"BeginHit", "BlockHit", "Stun", "Ouch!", "Mullet die", "KnifeHit"})
            player.SoundStore.push_back(SilentClip(name));
    }

    void AddHeartDisplay() {
        platform::Object& display = scene.create("hearts");
        for (int i = 0; i < 3; ++i) scene.create("slot", &display).add<platform::UiImage>();
        hearts = &display.add<Health_Control>();
        hearts->FullHeart = full_heart;
        hearts->EmptyHeart = empty_heart;
    }

    FakeBlock& AddBlock(platform::Vec3 at, platform::Vec2 size = {2, 1}) {
        platform::Object& o = scene.create("block");
        o.set_tag("Ground");
        o.set_position(at);
        o.add<platform::BoxCollider>().size = size;
        return o.add<FakeBlock>();
    }

    void AddCharacter(platform::Vec3 at) {
        platform::Object& o = scene.create("Charactor");
        o.set_tag("Player");
        o.set_position(at);
        o.add<platform::Body>();
        o.add<platform::BoxCollider>();
        animator = &o.add<platform::Animator>();
        animator->controller = CharacterController();
        o.add<CheckHitBlock>();
        character = &o.add<CharactorControl>();
        character->anim = platform::handle_of(*animator);
        character->set_health_control(*hearts);
        character->KnifeAttackRange = {6, 3};
        character->KnifeLayerMask = 1u << kKnifeLayer;
    }

    // A body of that tag on the character, touching it from the next physics step.
    platform::Object& AddTouch(const std::string& tag) {
        platform::Object& o = scene.create(tag);
        o.set_tag(tag);
        o.set_position(character->getPosition());
        o.add<platform::BoxCollider>().is_trigger = true;
        return o;
    }

    // A knife 2 units to the character's right: in reach, not touching it.
    Knife_Handler& AddKnife(Knife_Handler::KnifeArrow arrow, Knife_Handler::KnifeComeFromDirection from) {
        platform::Object& root = scene.create("knife");
        platform::Object& blade = scene.create("blade", &root);
        blade.set_tag("Knife");
        blade.set_layer(kKnifeLayer);
        blade.set_position(character->getPosition() + platform::Vec3{2, 0, 0});
        auto& box = blade.add<platform::BoxCollider>();
        box.size = {0.5f, 0.5f};
        box.is_trigger = true;
        auto& knife = blade.add<Knife_Handler>();
        knife.k_arrow = arrow;
        knife.k_Fromdirection = from;
        return knife;
    }

    // Stands in for the game scene's manager, with none of the run's flow: it is only the strikes' way
    // to the camera shake.
    void PublishStandInManager() {
        manager = &scene.create("manager").add<GameManager>();
        GameManager::instance = platform::handle_of(*manager);
        manager->CamShake = platform::handle_of(*shake);
    }

    void Advance(float seconds) { platform::testing::advance(scene, seconds); }
    // Until the character stands on a block (a short drop from where it starts).
    void Land() { Advance(0.3f); }

    int FullHearts() const {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            if (hearts->object().child(i)->get<platform::UiImage>()->sprite == full_heart) ++n;
        return n;
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == sound;
        return n;
    }
};

}  // namespace character_testing
