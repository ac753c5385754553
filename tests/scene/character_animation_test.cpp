// The hero's animator on its real visual tree: every action trigger of the character leads somewhere,
// strikes call their impact method early enough to feel instant, and nothing flashes too fast.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/character/charactor_control.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "scene/animation/character_clips.h"
#include "scene/animation/character_controller.h"
#include "scene/art/character_art.h"
#include "tests/platform/scene_fixture.h"

namespace {

using Action = CharactorControl::Charactor_anim;
using platform::testing::kFrame;

// Stands in for the receiver of the impact events, noting when each comes.
class ImpactLog final : public platform::Behaviour {
  public:
    // Each handler is exposed under the very string it logs, so the impact column of the test
    // table can be compared with the log as it stands.
    ImpactLog() {
        expose("HitLeft", &ImpactLog::HitLeft);
        expose("HitRight", &ImpactLog::HitRight);
        expose("Tap", &ImpactLog::Tap);
        expose("HitUp", &ImpactLog::HitUp);
        expose("HitDown", &ImpactLog::HitDown);
    }
    std::vector<std::string> calls;

  private:
    void HitLeft() { calls.emplace_back("HitLeft"); }
    void HitRight() { calls.emplace_back("HitRight"); }
    void Tap() { calls.emplace_back("Tap"); }
    void HitUp() { calls.emplace_back("HitUp"); }
    void HitDown() { calls.emplace_back("HitDown"); }
};

// The trigger of each action, as the character itself names it.
std::string trigger_of(Action action) {
    // A bare control in a scene of its own is enough to look the name up. The text is returned as
    // a separate string, since the scene ends with this function.
    platform::Scene names;
    return *names.create("Character").add<CharactorControl>().getState(action);
}

class HeroAnimation : public ::testing::Test {
  protected:
    void SetUp() override {
        scene::build_character_visual(hero, art);
        animator.controller = scene::make_character_controller(clips);
        frames(1);
        // This assertion is fatal, so no test body runs unless a single frame has brought the
        // animator to Idle.
        ASSERT_EQ(animator.state(), "Idle");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    void seconds(float s) { platform::testing::advance(world, s); }

    platform::log::Capture log;
    platform::Scene world;
    // Members are initialised from top to bottom: the clips are made from the art, the hero comes
    // from the world, and both behaviours are added to the hero. Moving one above what it needs
    // would read it before it exists.
    const scene::CharacterArt art = scene::make_character_art();
    const scene::CharacterClips clips = scene::make_character_clips(art);
    platform::Object& hero = world.create("Hero");
    platform::Animator& animator = hero.add<platform::Animator>();
    ImpactLog& impacts = hero.add<ImpactLog>();
};

struct ActionCase {
    Action action;
    const char* state;
    const char* impact;  // null: none
};

// All rows run on one animator, so each has to leave it in Idle for the next. Death stays down and
// is revived at the end of its row; Revive needs a dead hero and begins with a death of its own.
TEST_F(HeroAnimation, EveryActionTriggerPlaysItsClipAndEveryStrikeLandsWithinATenthOfASecond) {
    const ActionCase cases[] = {
        {Action::TapHit, "Stomp", "Tap"},
        {Action::LeftHit, "StrikeLeft", "HitLeft"},
        {Action::RightHit, "StrikeRight", "HitRight"},
        {Action::UpHit_left, "SwatUpLeft", "HitUp"},
        {Action::UpHit_right, "SwatUpRight", "HitUp"},
        {Action::DownHit_Left, "SwatDownLeft", "HitDown"},
        {Action::DownHit_Right, "SwatDownRight", "HitDown"},
        {Action::Fall, "Fall", nullptr},
        {Action::Stun, "Stun", nullptr},
        {Action::Hurt, "Hurt", nullptr},
        {Action::Death, "Death", nullptr},
        {Action::Revive, "Revive", nullptr},
    };
    constexpr int kTenthOfASecond = 6;  // frames at 60 per second
    for (const ActionCase& c : cases) {
        const std::string trigger = trigger_of(c.action);
        SCOPED_TRACE(trigger);
        if (c.action == Action::Revive) {
            animator.set_trigger(trigger_of(Action::Death));
            seconds(1.5f);
        }
        impacts.calls.clear();
        animator.set_trigger(trigger);
        frames(1);
        EXPECT_EQ(animator.state(), c.state);
        // The frame that took the trigger counts too: 1 + 5 makes six frames, or 0.1 seconds from
        // trigger to impact.
        frames(kTenthOfASecond - 1);
        if (c.impact) {
            // Comparing the whole list asks for exactly one call, so a repeated impact or one of
            // another name fails as well.
            EXPECT_EQ(impacts.calls, std::vector<std::string>{c.impact});
        } else {
            EXPECT_TRUE(impacts.calls.empty());
        }
        seconds(1.5f);
        EXPECT_EQ(animator.state(), c.action == Action::Death ? "Death" : "Idle");
        EXPECT_FALSE(animator.is_trigger_set(trigger)) << "left pending";
        if (c.action == Action::Death) {
            animator.set_trigger(trigger_of(Action::Revive));
            seconds(1.5f);
        }
    }
    // Every path and sprite renderer the clips name exists on the built tree.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(HeroAnimation, AHurtDuringAStrikesWindUpWaitsForTheImpact) {
    animator.set_trigger("LEFTHIT");
    frames(1);
    animator.set_trigger("HURT");
    // The strike's first frame and these five make six, so the impact still has to come within a
    // tenth of a second with HURT already waiting.
    frames(5);
    EXPECT_EQ(impacts.calls, std::vector<std::string>{"HitLeft"});
    seconds(0.3f);
    EXPECT_EQ(animator.state(), "Hurt");
}

TEST_F(HeroAnimation, TheDeadStayDownUntilRevived) {
    animator.set_trigger("DEATH");
    seconds(3);
    const char* pending[] = {"TAPHIT", "LEFTHIT", "UPLEFTHIT", "FALL", "STUN", "HURT"};
    // All six are left set at once, so a way out of Death that listens to one of them would show
    // within the second that follows.
    for (const char* trigger : pending) animator.set_trigger(trigger);
    seconds(1);
    EXPECT_EQ(animator.state(), "Death");
    EXPECT_TRUE(impacts.calls.empty());
    // The character clears its triggers before it revives.
    for (const char* trigger : pending) animator.reset_trigger(trigger);
    animator.set_trigger("REVIVE");
    frames(1);
    EXPECT_EQ(animator.state(), "Revive");
}

std::vector<scene::ClipPtr> every_clip(const scene::CharacterClips& c) {
    // Listed by hand: both tests below see only the clips named here, so a new clip has to be
    // added to be checked.
    return {c.idle,          c.strike_left,    c.strike_right,    c.stomp, c.swat_up_left,
            c.swat_up_right, c.swat_down_left, c.swat_down_right, c.fall,  c.stun,
            c.hurt,          c.death,          c.revive};
}

// Photosensitive players: count each fall of a colour channel from near full to well below it.
TEST(HeroClips, NothingFlashesMoreThanThreeTimesASecond) {
    const scene::CharacterArt art = scene::make_character_art();
    for (const scene::ClipPtr& clip : every_clip(scene::make_character_clips(art))) {
        SCOPED_TRACE(clip->name);
        for (const platform::PropertyTrack& track : clip->tracks) {
            // Picks the colour channels by their place in the enum, alpha included, which works
            // only while they stand together from color_r to color_a.
            if (track.property < platform::AnimatedProperty::color_r ||
                track.property > platform::AnimatedProperty::color_a)
                continue;
            int flashes = 0;
            bool lit = true;
            for (const platform::Keyframe& k : track.keys) {
                // Two thresholds keep small wavering from counting. Keys of 1, 0.5, 0.9, 0.5, 1,
                // 0.5 give two flashes: 0.9 is too dim to light the channel again, the second 1 is
                // not. A track that begins below 0.8 counts one at once.
                if (lit && k.value < 0.8f) ++flashes, lit = false;
                if (k.value >= 0.95f) lit = true;
            }
            // The rate is taken over the clip's own length: two flashes in half a second make 4
            // and fail, one makes 2 and passes.
            EXPECT_LE(static_cast<float>(flashes) / clip->length, 3.0f) << track.path;
        }
    }
}

// A clip that leaves out a part another clip moves would leave that part wherever it was last put.
TEST(HeroClips, EveryClipPosesEveryPartThatAnyClipMoves) {
    const scene::CharacterArt art = scene::make_character_art();
    const auto clips = every_clip(scene::make_character_clips(art));
    std::set<std::pair<std::string, platform::AnimatedProperty>> moved;
    for (const auto& clip : clips)
        for (const auto& track : clip->tracks)
            if (!track.path.starts_with("Rig/Stars/"))
                moved.insert({track.path, track.property});  // hidden between stuns
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        for (const auto& part : moved) {
            // Plain names, not a structured binding: clang before 16 cannot capture those.
            const std::string& path = part.first;
            const platform::AnimatedProperty property = part.second;
            // A track whose first key comes later than zero does not count. The check for empty
            // keys has to precede front(), which must not be called on an empty vector.
            const bool keyed = std::any_of(clip->tracks.begin(), clip->tracks.end(), [&](const auto& t) {
                return t.path == path && t.property == property && !t.keys.empty() &&
                       t.keys.front().time == 0;
            });
            EXPECT_TRUE(keyed) << path << " property " << static_cast<int>(property);
        }
        ASSERT_EQ(clip->sprite_tracks.size(), 1u);
        EXPECT_EQ(clip->sprite_tracks[0].keys.front().time, 0);
    }
}

}  // namespace
