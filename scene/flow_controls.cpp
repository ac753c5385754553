#include "scene/flow_controls.h"

#include "game/audio/audio_player_control.h"
#include "game/audio/sound_control.h"
#include "game/blocks/block_controller.h"
#include "game/comfort/comfort_settings.h"
#include "game/flow/game_manager.h"
#include "game/flow/play_again.h"
#include "game/input/swipe_detector.h"
#include "platform/animation/animator.h"
#include "platform/app_events.h"
#include "platform/scene.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scene/dump.h"

namespace scene {

namespace {

bool Shown(const platform::Handle<platform::Object>& o) {
    return o && o->active_in_scene();
}

AudioPlayer_Control* MusicPlayer() {
    const SoundControl* sound = SoundControl::instance.get();
    platform::Object* parent = sound ? sound->Music_Parent.get() : nullptr;
    platform::Object* music = parent ? parent->child(0) : nullptr;
    return music ? music->get<AudioPlayer_Control>() : nullptr;
}

}  // namespace

void LaunchScreen::on_frame() {
    for (const auto& o : hidden)
        if (platform::Object* object = o.get()) object->set_active(false);
    // Nothing to strike in the menu: gestures stay off until a run starts.
    if (SwipeDetector* detector = SwipeDetector::instance.get()) detector->canSwipe = false;
    set_enabled(false);
}

void PauseControl::on_created() {
    platform::AppEvents& app = scene().system<platform::AppEvents>();
    app.pause_requested.add(*this, &PauseControl::OpenDuringRun);
    app.focus_lost.add(*this, &PauseControl::OpenDuringRun);
    app.focus_lost.add(*this, &PauseControl::WentAway);
    app.focus_gained.add(*this, &PauseControl::CameBack);
}

void PauseControl::Open() {
    if (platform::Object* o = background.get()) o->set_active(true);
    if (platform::Object* o = dialog.get()) o->set_active(true);
}

void PauseControl::OpenDuringRun() {
    const GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    if (Shown(manager->Dialog_Revive) || Shown(manager->Dialog_TotalScore) || Shown(dialog)) return;
    if (manager->MainMenu.empty() || Shown(manager->MainMenu.front())) return;
    // The frame between Play again and the next run: there is no run to pause.
    if (const PlayAgain* again = scene().find_first<PlayAgain>(); again && again->Starting()) return;
    Open();
}

void PauseControl::WentAway() {
    if (AudioPlayer_Control* music = MusicPlayer()) music->SetMute(true);
}

void PauseControl::CameBack() {
    // Back to what the music switch says.
    if (SoundControl* sound = SoundControl::instance.get()) sound->LoadSoundState();
}

void DifficultyMenu::on_activated() {
    Refresh();
}

void DifficultyMenu::OpenChoice() {
    if (platform::Object* o = current.get()) o->set_active(false);
    if (platform::Object* o = choice.get()) o->set_active(true);
}

void DifficultyMenu::Choose(int level) {
    if (BlockController* column = BlockController::instance.get()) column->ChangeDif(level);
    if (platform::Object* o = choice.get()) o->set_active(false);
    if (platform::Object* o = current.get()) o->set_active(true);
    Refresh();
}

void DifficultyMenu::Refresh() {
    Save_system* save = Save_system::instance.get();
    if (!save) return;
    if (platform::UiText* label = txt_level.get()) label->text = difficulty_name(save->LoadDifficulty());
    if (BestScoreLabel* label = best.get()) label->Refresh();
}

namespace {

std::shared_ptr<const platform::AnimatorController> pop_controller() {
    static const std::shared_ptr<const platform::AnimatorController> pop = [] {
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = "PopIn";
        // Settled before the clip ends: the pose stays at the last frame sampled inside it.
        clip->length = 0.25f;
        for (auto axis : {platform::AnimatedProperty::scale_x, platform::AnimatedProperty::scale_y})
            clip->tracks.push_back({"", axis, {{0, 0.82f}, {0.12f, 1.04f}, {0.2f, 1}, {0.25f, 1}}});
        auto c = std::make_shared<platform::AnimatorController>();
        c->states = {{"Shown", nullptr}, {"Pop", clip}};
        c->transitions = {{"", "Pop", "Pop"}, {"Pop", "Shown", "", true}};
        return c;
    }();
    return pop;
}

}  // namespace

void PopIn::add_to(platform::Object& object) {
    platform::Animator& animator = object.add<platform::Animator>();
    animator.controller = pop_controller();
    animator.unscaled_time = true;
    object.add<PopIn>();
}

void PopIn::on_activated() {
    if (reducedMotion()) return;
    if (platform::Animator* animator = object().get<platform::Animator>()) animator->set_trigger("Pop");
}

void SwitchLook::Show() {
    const platform::Switch* s = toggle.get();
    if (platform::UiImage* picture = image.get(); s && picture) picture->sprite = s->is_on() ? on : off;
}

}  // namespace scene
