// The whole scene of a run, built as the game builds it: what each behaviour expects of the scene, the
// layout on phones of several shapes, and a smoke run of a few hundred frames with the bot playing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/blocks/block_handler.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/final_strike.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/screen.h"
#include "platform/ui/ui_rect.h"
#include "scene/column_setup.h"
#include "scene/layout.h"
#include "scene/physics_layers.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;
using Kind = IBlock::BlockType;
using Level = Save_system::DifficultyLevel;

// Checks the scene that the game builds: the order and wiring of its behaviours, positions,
// layers, animations, sounds and block templates. Most tests start a GameRun, let it settle for a
// frame or two and then read live objects through run.parts; two build into a bare Scene, for the
// engine settings and the block templates. World positions are turned into pixels through the main
// camera, with y growing upwards. The column tests read the level mixes without any scene, and a
// last smoke run plays with the bot and reads the log.
platform::Vec2 on_screen(platform::Scene& scene, platform::Vec3 world) {
    return platform::Camera::main_camera(scene)->world_to_screen(world);
}

TEST(GameScene, StartsARunWhenPlayIsPressedWithTheStoreFirstAndEveryPieceInPlace) {
    GameRun run("press Btn_Play\ndump\n");
    const scene::GameScene& p = run.parts;
    // Checked before any frame is stepped, on the order in which the scene was built.
    EXPECT_EQ(run.scene().behaviours().front(), p.save) << "the store is created before anything reads it";
    run.run_to_end();

    const nlohmann::json dump = run.dumps().at(0);
    // Nothing has been knocked out yet, so the blocks created and the blocks in the column are the
    // same number.
    EXPECT_EQ(dump["blocksCreated"], scene::kFirstBlocks);
    EXPECT_EQ(dump["column"].size(), static_cast<std::size_t>(scene::kFirstBlocks));
    EXPECT_EQ(dump["hearts"], 3);
    EXPECT_EQ(dump["score"], 0);
    EXPECT_EQ(dump["spikeMove"], true);
    // At its resting point, less the descent of the one frame since.
    EXPECT_NEAR(dump["spikeY"].get<float>(), p.spike->OriginalPosition.y - 0.1f / 60, 1e-4f);
    EXPECT_TRUE(p.column->enabled());
    EXPECT_TRUE(p.detector->canSwipe);
    EXPECT_FALSE(p.detector->detectSwipeOnlyAfterRelease);
    EXPECT_EQ(p.character->object().tag(), "Player");

    // The first block stands right under the character's feet.
    const platform::Object& top = *p.column->BlocksList.front();
    // A block's position is its centre, so its upper face is half a height higher, which is where
    // the character's own position, its feet, must be.
    EXPECT_FLOAT_EQ(top.position().y, scene::kColumnTop);
    EXPECT_FLOAT_EQ(p.character->getPosition().y, scene::kColumnTop + scene::kBlockSize.y / 2);
}

TEST(GameScene, TheSpikeHangsFromTheRigInViewAndWellAboveTheCharacter) {
    GameRun run("frames 2\n");
    run.run_to_end();
    const scene::GameScene& p = run.parts;
    platform::Object& spike = p.spike->object();
    // Being a child of the rig is what makes the spike ride along in the last part of this test.
    EXPECT_EQ(spike.parent(), &p.follow->object());
    EXPECT_EQ(spike.tag(), "spike");
    const platform::BoxCollider* box = spike.get<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // A trigger senses the character without pushing it.
    EXPECT_TRUE(box->is_trigger);

    // The resting point, in the world; the spike itself has crept down since.
    const float rest = p.follow->object().position().y + p.spike->OriginalPosition.y;
    const float character = p.character->getPosition().y;
    EXPECT_GE(rest - character, 3.0f);
    // The spike has moved since the start, so its sensed box is shifted back by the difference to
    // the resting height before anything is measured.
    const platform::Aabb sensed = box->world_box().moved({0, rest - spike.position().y});
    // The character's position is at its feet, so its height is added to find the head. The small
    // allowance is for float rounding.
    EXPECT_GE(sensed.min.y - (character + scene::kCharacterSize.y), 3.0f - 1e-4f) << "teeth above the head";
    // The default screen is 1920 high with y growing upwards, so the top of the teeth may reach
    // the upper edge, with half a pixel for rounding.
    EXPECT_LE(on_screen(run.scene(), {0, sensed.min.y + scene::kSpikeTeeth, 0}).y, 1920.5f)
        << "the resting spike's teeth show whole";

    // Riding on the rig: as the rig follows the character down, the spike keeps its place in the view.
    const float in_rig = spike.local_position().y;
    // The rig is moved by hand and no frame is stepped, so the spike's own descent can't blur the
    // comparison.
    p.follow->object().set_position(p.follow->object().position() + platform::Vec3{0, -40, 0});
    EXPECT_FLOAT_EQ(spike.local_position().y, in_rig);
    EXPECT_NEAR(spike.position().y, p.follow->object().position().y + in_rig, 1e-4f);
}

TEST(GameScene, TheSpikeGlowsRedAsItsTeethNearTheHead) {
    GameRun run("press Btn_Play\nframes 1\n");
    run.run_to_end();
    // The glow is the spike's first child.
    const platform::SpriteRenderer* glow =
        run.parts.spike->object().child(0)->get<platform::SpriteRenderer>();
    ASSERT_NE(glow, nullptr);
    // Two frames at 0.1 units a second are about 0.0033 units. At the rate checked below, 0.8 for
    // 2.4 units, that is an alpha near 0.0011, inside the tolerance.
    EXPECT_NEAR(glow->color.a, 0, 0.002f) << "at rest, but for two frames of descent";
    platform::Object& spike = run.parts.spike->object();
    spike.set_position(spike.position() + platform::Vec3{0, -2.4f, 0});
    // The colour is only looked at after another frame, which lets the glow react to the new
    // distance.
    run.scene().step(1.0f / 60);
    EXPECT_NEAR(glow->color.a, 0.8f, 0.01f);
}

TEST(GameScene, LaysTheRunOutOnPhonesOfEveryShape) {
    const struct {
        int width, height;
    } screens[] = {{1080, 1920}, {1080, 2400}, {720, 1280}, {1536, 2048}, {1440, 3200}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        GameRun run("frames 2\n", {.width = s.width, .height = s.height});
        run.run_to_end();
        const scene::GameScene& p = run.parts;
        const auto w = static_cast<float>(s.width), h = static_cast<float>(s.height);

        const platform::Vec2 feet = on_screen(run.scene(), p.character->getPosition());
        EXPECT_NEAR(feet.x, w / 2, 1);
        // Screen y counts from the bottom, so it is turned round first: on a 1920 screen, feet at
        // 1280 are a third of the way down.
        EXPECT_NEAR((h - feet.y) / h, 1.0f / 3.0f, 0.05f) << "the character about a third of the way down";

        const platform::Rect score = p.score->ScoreHolder->get<platform::UiRect>()->screen_rect();
        EXPECT_NEAR(score.centre().x, w / 2, 1);
        // The score belongs in the top 15 percent, which on a 1920 screen means above 1632.
        EXPECT_GT(score.min.y, h * 0.85f);
        EXPECT_LE(score.max.y, h);

        const platform::Rect hearts = p.hearts->object().get<platform::UiRect>()->screen_rect();
        EXPECT_GT(hearts.min.x, 0);
        // Comparing with the score's left edge places the hearts on its left, as in the default
        // right-handed layout.
        EXPECT_LT(hearts.max.x, score.min.x) << "the hearts clear of the score";
        EXPECT_GT(hearts.min.y, h * 0.85f);

        const platform::Rect combo = p.score->ComboComponent->get<platform::UiRect>()->screen_rect();
        EXPECT_GT(combo.min.x, feet.x) << "beside the character";
        EXPECT_LE(combo.max.x, w);
        // Level with the feet to within a tenth of the screen's height, so 192 pixels on a 1920
        // screen.
        EXPECT_LT(std::abs(combo.centre().y - feet.y), h * 0.1f);

        // Well under the runner's 200-pixel stroke at 1080 wide, scaled with the width.
        const float stroke = 200 * w / 1080;
        EXPECT_GT(p.detector->SWIPE_THRESHOLD, 0);
        // A quarter of the stroke at most: 50 pixels at 1080 wide and about 33 at 720, so a normal
        // swipe passes the threshold early on every width.
        EXPECT_LE(p.detector->SWIPE_THRESHOLD, stroke / 4);
    }
}

TEST(GameScene, FollowsAResizedScreenWithTheSwipeThreshold) {
    GameRun run("frames 1\n");
    run.run_to_end();
    const float before = run.parts.detector->SWIPE_THRESHOLD;
    // Half the default width and height, so a threshold that scales with the width must halve.
    run.scene().system<platform::Screen>().set_size(540, 960);
    // The new size is picked up during a frame, not by the call that sets it.
    run.scene().step(1.0f / 60);
    EXPECT_FLOAT_EQ(run.parts.detector->SWIPE_THRESHOLD, before / 2);
}

TEST(GameScene, TheCharacterAnimatorHasEveryActionAndStrikesEarly) {
    GameRun run("frames 1\n");
    const platform::Animator* animator = run.parts.character->anim.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(&animator->object(), &run.parts.character->object()) << "the impact receiver sits beside it";
    const platform::AnimatorController& controller = *animator->controller;

    // Follows a trigger to the state that its transition leads to and returns that state's clip,
    // or null if no transition with a matching state exists.
    auto clip_after = [&](const std::string& trigger) -> const platform::AnimationClip* {
        for (const auto& t : controller.transitions)
            if (t.trigger == trigger)
                for (const auto& s : controller.states)
                    if (s.name == t.to) return s.clip.get();
        return nullptr;
    };
    // Strikes name the event that moves the block; the other actions have null and only need a
    // clip. Both upward strikes share one event, as do both downward ones.
    const struct {
        const char* trigger;
        const char* impact;  // the event the clip must fire, if it strikes
    } actions[] = {{"TAPHIT", "Tap"},           {"LEFTHIT", "HitLeft"},  {"RIGHTHIT", "HitRight"},
                   {"UPLEFTHIT", "HitUp"},      {"UPRIGHTHIT", "HitUp"}, {"DOWNLEFTHIT", "HitDown"},
                   {"DOWNRIGHTHIT", "HitDown"}, {"FALL", nullptr},       {"DEATH", nullptr},
                   {"STUN", nullptr},           {"REVIVE", nullptr},     {"HURT", nullptr}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.trigger);
        const platform::AnimationClip* clip = clip_after(a.trigger);
        ASSERT_NE(clip, nullptr) << "no state is reached by the trigger";
        if (!a.impact) continue;
        const auto impact =
            std::find_if(clip->events.begin(), clip->events.end(),
                         [&](const platform::AnimationEvent& e) { return e.method == a.impact; });
        // The time is read through this iterator next, so a missing event has to stop the test
        // here.
        ASSERT_NE(impact, clip->events.end());
        // The event's time within the clip adds directly to the delay a player feels between swipe
        // and hit.
        EXPECT_LE(impact->time, 0.125f) << "the block must move within about 0.1 s of the swipe";
    }
}

TEST(GameScene, SuppliesAClipForEverySoundTheGamePlaysAndALoopingMusic) {
    GameRun run("frames 1\n");
    run.run_to_end();
    std::set<std::string> names;
    // Only the names are collected, so further clips in the store do no harm.
    for (const auto& clip : run.parts.sound->SoundStore) names.insert(clip->name);
    for (const char* name : {"BeginHit", "BlockHit", "KnifeHit", "Stun", "Ouch!", "Mullet die", "DrinkPotion",
                             "Combo", "CookieUse", "Warn_Knife", "Whoose", "ScoreCount", "ButtonClick"})
        EXPECT_TRUE(names.count(name)) << name;

    const platform::Object* music = run.parts.sound->Music_Parent->child(0);
    ASSERT_NE(music, nullptr);
    const platform::AudioSource* source = music->get<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    // One frame has been run, so the music has to start by itself, without a button being pressed.
    EXPECT_TRUE(source->is_playing());
}

TEST(GameScene, OnlyTheCharacterMeetsTheBlocksTheSpikeAndTheKnives) {
    GameRun run("frames 1\n");
    const platform::PhysicsWorld& world = run.scene().system<platform::PhysicsWorld>();
    using namespace scene;
    // The player's layer must meet all three of the others, or landing, the spike or the knives
    // would go unnoticed.
    for (int other : {kGroundLayer, kSpikeLayer, kKnifeLayer})
        EXPECT_TRUE(world.layers_meet(kPlayerLayer, other));
    // These pairs pass through each other, so the spike and the knives are not disturbed by the
    // blocks.
    EXPECT_FALSE(world.layers_meet(kGroundLayer, kSpikeLayer));
    EXPECT_FALSE(world.layers_meet(kKnifeLayer, kGroundLayer));
    // The mask holds the knife layer's bit and no other, so a query made with it can't return a
    // block or the spike.
    EXPECT_EQ(run.parts.character->KnifeLayerMask, layer_bit(kKnifeLayer));
}

TEST(GameScene, TheColumnEndsBelowItsLastBlock) {
    GameRun run("frames 1\n");
    run.run_to_end();
    const platform::Object& end = *run.parts.ending_point;
    EXPECT_EQ(end.tag(), "EndingPoint");
    // The first block sits at the top itself, so the last is one height less than the count below
    // it: with heights of 1 and three blocks from 0, the last is at -2 and the end at -3.
    const float last = scene::kColumnTop - scene::kBlockSize.y * (scene::kColumnLength - 1);
    EXPECT_NEAR(end.position().y, last - scene::kBlockSize.y, 1e-4f)
        << "where the block after the last would be";
    ASSERT_NE(end.get<platform::BoxCollider>(), nullptr);
    // Solid, unlike the spike, because the character has to land on it.
    EXPECT_FALSE(end.get<platform::BoxCollider>()->is_trigger);
}

// Each level's share of kinds that ask more than the obvious swipe.
float tricky_share(Level level) {
    // The mix may list a kind more than once, and each entry counts: one tricky entry in four
    // gives 0.25. An empty mix would divide by zero.
    const auto mix = scene::difficulty_mix(level);
    const auto tricky = std::count_if(
        mix.begin(), mix.end(), [](Kind k) { return k != Kind::Normal_Left && k != Kind::Normal_right; });
    return static_cast<float>(tricky) / static_cast<float>(mix.size());
}

TEST(ColumnSetup, EachLevelAsksMoreThanTheOneBefore) {
    // Below any possible share, so the first level passes even if it had no tricky kinds.
    float previous = -1;
    for (Level level : {Level::Easy, Level::Normal, Level::Hard, Level::Impossible}) {
        const auto mix = scene::difficulty_mix(level);
        // The set drops repeats, so this counts different kinds and not entries.
        EXPECT_GE(std::set<Kind>(mix.begin(), mix.end()).size(), 2u)
            << "the similar-run limit needs two templates";
        for (Kind k : mix) {
            // The lookup gives null for a kind without a row, which has to be ruled out before the
            // row is read.
            const BlockKind* row = block_kind(k);
            ASSERT_NE(row, nullptr) << static_cast<int>(k) << " is not a block kind";
            if (level == Level::Easy) {
                EXPECT_TRUE(row->before == StrikesBefore::none || row->before == StrikesBefore::taps)
                    << static_cast<int>(k) << ": easy asks only for taps beyond swipes";
            }
        }
        // Strictly more than the level before: an equal share would fail as well.
        EXPECT_GT(tricky_share(level), previous);
        previous = tricky_share(level);
    }
    EXPECT_LT(tricky_share(Level::Easy), 0.3f) << "easy is mostly normal blocks";
    EXPECT_GT(tricky_share(Level::Impossible), 0.75f);
    const auto hardest = scene::difficulty_mix(Level::Impossible);
    // With twenty different kinds required, dropping one from the hardest mix fails here even if
    // the shares still rise.
    EXPECT_EQ(std::set<Kind>(hardest.begin(), hardest.end()).size(), 20u) << "impossible draws every kind";
}

// Reads the engine settings in its first frame tick.
class SettingsProbe final : public platform::Behaviour {
  public:
    // A copy and not a reference, so later changes to the scene's settings can't alter what the
    // first tick saw.
    platform::Time seen;
    bool ticked = false;

  protected:
    void on_frame() override {
        // Later frames are ignored; only the values at the first tick matter.
        if (ticked) return;
        seen = time();
        ticked = true;
    }
};

TEST(GameScene, SetsTheFrameRateTimeScaleAndPhysicsStepBeforeTheFirstFrameTick) {
    platform::Scene scene;
    platform::Time& time = scene.time();
    // All three settings start at values the game does not use, so the checks pass only if
    // something in the scene sets them.
    time.time_scale = 0.5f;
    time.fixed_step = 0.1;
    time.target_frame_rate = 30;
    scene::build_game_scene(scene);
    SettingsProbe* probe = nullptr;
    {
        // The probe is added after the game's own behaviours and inside a build scope that closes
        // before the frame is stepped.
        platform::Scene::Build build(scene);
        probe = &scene.create("probe").add<SettingsProbe>();
    }
    scene.step(1.0f / 60);
    // If the probe had not ticked, the copy would still hold default settings and the checks below
    // would say nothing about the game.
    ASSERT_TRUE(probe->ticked);
    EXPECT_EQ(probe->seen.target_frame_rate, 60);
    EXPECT_EQ(probe->seen.time_scale, 1.0f);
    // Fifty physics steps a second, whatever the display rate.
    EXPECT_DOUBLE_EQ(probe->seen.fixed_step, 0.02);
}

TEST(ColumnSetup, ABlockTemplateHasTheShapeTheBlocksRelyOn) {
    platform::Scene scene;
    // One set of art is made once and shared by all the templates.
    const auto art = std::make_shared<const scene::BlockArt>(scene::make_block_art());
    // A sample of plain, reversed and rotating kinds; the last check applies to the rotating
    // family alone.
    for (Kind kind : {Kind::Normal_Left, Kind::Reverse_Right, Kind::Rotate_left, Kind::Rotate_ReverseRight}) {
        SCOPED_TRACE(static_cast<int>(kind));
        platform::Object& root = scene.instantiate(scene::block_template(kind, art), platform::Vec3{});
        EXPECT_EQ(root.tag(), "Ground");
        const platform::BoxCollider* box = root.get<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Solid, so that the character can stand on the block.
        EXPECT_FALSE(box->is_trigger);
        EXPECT_FLOAT_EQ(box->size.y, scene::kBlockSize.y)
            << "slabs touch: the height is the column's spacing";
        const Block_Handler* handler = root.get<Block_Handler>();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->blocktype, kind);
        // The child is dereferenced in the next check, so its absence has to end the test.
        ASSERT_NE(root.child(0), nullptr);
        EXPECT_NE(root.child(0)->get<platform::SpriteRenderer>(), nullptr)
            << "the body that the column tints";
        if (block_kind(kind)->family == BlockFamily::rotating) {
            EXPECT_NE(root.child(0)->child(0), nullptr) << "the arrow container";
        }
    }
}

// The real game boots headless, plays a few hundred frames with the bot and says nothing alarming.
TEST(GameSceneSmoke, PlaysAFewHundredFramesWithTheBot) {
    // Set up before the game is built, so that messages logged during the build are caught too.
    platform::log::Capture log;
    GameRun run("frames 30\npress Btn_Play\nbot 15\nframes 120\ndump\n", {.stored = {{"DIFFICULTY", 3}}});
    run.run_to_end();
    // Anything above or below the info level fails, with the message itself shown as the reason.
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, platform::log::Level::info) << line.text;
    EXPECT_EQ(run.count("sound: Stun pitch=1 muted=0"), 0);
    const nlohmann::json dump = run.dumps().at(0);
    EXPECT_EQ(dump["difficulty"], "Impossible");
    EXPECT_EQ(dump["blockCount"], 15);
    // Each block knocked out is replaced by a new one, so 15 more have been created while the
    // column keeps its first length.
    EXPECT_EQ(dump["blocksCreated"], scene::kFirstBlocks + 15);
    EXPECT_EQ(dump["column"].size(), static_cast<std::size_t>(scene::kFirstBlocks));
    // More than one point a block on average, so the score can't be just a count of the blocks.
    EXPECT_GT(dump["score"].get<int>(), 15);
    // The script's fixed waits account for only 150 frames, so the bot's play must have taken up
    // the rest.
    EXPECT_GT(dump["frame"].get<int>(), 300);
}

}  // namespace
