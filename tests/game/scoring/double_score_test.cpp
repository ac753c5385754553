// The score booster and its ring: a booster is spent only from stock, doubles the multiplier and shows
// a full ring that drains over DoubleTime minutes of scaled time; a fresh use restarts the ring, and a
// replaced ring can never end its successor's double score.

#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_manager.h"
#include "game/live_object.h"
#include "game/scoring/double_score_circle.h"
#include "game/scoring/score_controller.h"
#include "platform/log.h"
#include "platform/ui/ui_image.h"
#include "tests/game/scoring/score_fixture.h"

namespace {

using platform::testing::advance;
using platform::testing::kFrame;

// The function runs later, whenever a ring is made from the template, so it captures
// temp_countdown by value.
platform::ObjectTemplate ringTemplate(float temp_countdown = 0) {
    return {"DoubleScoreRing", [temp_countdown](platform::Object& root) {
                auto& ring = root.add<DoubleScoreCircle>();
                auto& image = root.add<platform::UiImage>();
                image.fill_amount = 0.3f;  // Reset fills it
                ring.Circle = platform::handle_of(image);
                ring.setTempCountdown(temp_countdown);
            }};
}

// Adds the stock of boosters, the button and the ring's parent to the score scene. The stock is
// put both in the manager and in the store, because using a booster must lower the two together.
struct BoosterScene : score_testing::ScoreScene {
    explicit BoosterScene(int boosters) {
        {
            platform::Scene::Build build(scene);
            manager = &scene.create("manager").add<GameManager>();
            button = &scene.create("Cookies");
            // Beside the button, not under it: the last booster hides the button while its ring runs.
            ring_parent = &scene.create("ring parent");
        }
        GameManager::instance = platform::handle_of(*manager);
        manager->ScoreBooster = boosters;
        manager->Cookies = button->handle();
        store.set_int("ScoreBooster", boosters);
        score->DoubleScorePosition = ring_parent->handle();
        score->DoubleScorePrefab = ringTemplate();
        scene.step(kFrame);
        // Forgets the sounds of the first step, so that sounds() counts only what a test sets off.
        started.clear();
    }
    // Runs before the base class destroys the scene, so the static handle is cleared while the
    // manager still exists and the next test starts without one.
    ~BoosterScene() { GameManager::instance.reset(); }

    // Null when no ring is live, so tests assert on it before they read the fill.
    DoubleScoreCircle* ring() const {
        platform::Object* o = liveObject(score->Temp_doublescore);
        return o ? o->get<DoubleScoreCircle>() : nullptr;
    }
    // The fallback of -99 tells a missing key from a stored 0.
    int stored() { return store.get_int("ScoreBooster", -99); }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& s : started) n += s.clip == name;
        return n;
    }

    GameManager* manager = nullptr;
    platform::Object* button = nullptr;
    platform::Object* ring_parent = nullptr;
};

TEST(DoubleScore, UsingABoosterSpendsOneDoublesTheScoreAndShowsAFullRing) {
    BoosterScene s(3);
    s.sound->SoundStore.push_back(sound_testing::clip("CookieUse", 0.3f));
    s.score->Item_DoubleScore();
    EXPECT_EQ(s.manager->ScoreBooster, 2);
    EXPECT_EQ(s.stored(), 2);
    EXPECT_EQ(s.sounds("CookieUse"), 1);
    EXPECT_EQ(s.score->CookiesValue, 2);
    ASSERT_NE(s.ring(), nullptr);
    EXPECT_EQ(s.ring()->object().parent(), s.ring_parent);
    s.scene.step(kFrame);
    // One frame has already drained about 1/7200 of the ring, well within the tolerance.
    EXPECT_NEAR(s.ring()->fill(), 1, 1e-3);
    EXPECT_TRUE(s.button->active_self());
}

TEST(DoubleScore, TheLastBoosterHidesItsButtonAndNoneLeftSpendsNothing) {
    BoosterScene s(1);
    s.score->Item_DoubleScore();
    // The stock is already 0 here, so this press must not take it to -1.
    s.score->Item_DoubleScore();  // a second press in the same frame
    EXPECT_EQ(s.manager->ScoreBooster, 0);
    EXPECT_EQ(s.stored(), 0);
    EXPECT_FALSE(s.button->active_self());

    // Building this scene points GameManager::instance at its own manager, so s is not used after
    // this.
    BoosterScene none(0);
    // Captured only after the scene is built, since its first step logs a cancel of its own.
    platform::log::Capture log;
    // Shown on purpose, so that the hiding checked below is the work of the press with nothing in
    // stock.
    none.button->set_active(true);
    none.score->Item_DoubleScore();
    EXPECT_EQ(none.manager->ScoreBooster, 0);
    EXPECT_EQ(none.stored(), 0);
    EXPECT_EQ(none.score->CookiesValue, 1);
    EXPECT_EQ(none.ring(), nullptr);
    EXPECT_FALSE(none.button->active_self());
    EXPECT_FALSE(log.contains("Cookies is cancel"));
}

TEST(DoubleScore, TheRingEmptiesAfterDoubleTimeThenEndsDoubleScoreAndGoes) {
    BoosterScene s(1);
    s.score->Item_DoubleScore();
    advance(s.scene, 119.5f);
    ASSERT_NE(s.ring(), nullptr);
    // Of 120 s, 0.5 s is left, about 0.004 of the ring. The tolerance of 1e-3 amounts to 0.12 s.
    EXPECT_NEAR(s.ring()->fill(), 0.5f / 120, 1e-3);
    EXPECT_EQ(s.score->CookiesValue, 2);
    platform::log::Capture log;
    advance(s.scene, 0.6f);
    // A few more frames give the removal of the ring time to take effect before the children are
    // counted.
    advance(s.scene, 3 * kFrame);
    EXPECT_EQ(s.score->CookiesValue, 1);
    EXPECT_TRUE(log.contains("Cookies is cancel"));
    EXPECT_EQ(s.ring_parent->child_count(), 0u);
}

TEST(DoubleScore, TheRingStandsStillWhilePausedAndDrainsTwiceAsFastInABoostRun) {
    struct Case {
        float time_scale;
        float expected_fill;
    };
    // At scale 2, six seconds drain twelve: 1 - 12/120 = 0.9. At scale 0 the ring stays full.
    for (const Case c : {Case{0, 1}, Case{2, 1 - 12.0f / 120}}) {
        BoosterScene s(1);
        s.score->Item_DoubleScore();
        s.scene.step(kFrame);
        s.scene.time().time_scale = c.time_scale;
        advance(s.scene, 6);
        ASSERT_NE(s.ring(), nullptr);
        EXPECT_NEAR(s.ring()->fill(), c.expected_fill, 2e-3) << "time scale " << c.time_scale;
    }
}

TEST(DoubleScore, UsingItAgainRestartsAFreshRing) {
    BoosterScene s(2);
    s.score->Item_DoubleScore();
    advance(s.scene, 30);
    platform::Object* first = &s.ring()->object();
    platform::log::Capture log;
    s.score->Item_DoubleScore();
    EXPECT_TRUE(log.contains("Cookies is cancel"));
    // Read before the next step: the old ring is only marked for removal, so the pointer is still
    // good here.
    EXPECT_TRUE(first->removal_pending());
    // The old double score is cancelled before the new one is set, so the multiplier ends at 2
    // rather than 1 or 4.
    EXPECT_EQ(s.score->CookiesValue, 2);
    s.scene.step(kFrame);
    EXPECT_EQ(s.ring_parent->child_count(), 1u);
    EXPECT_NEAR(s.ring()->fill(), 1, 1e-3);
    // 130 s after the first use, when the first ring would have run out, but only 100 s after the
    // second.
    advance(s.scene, 100);
    EXPECT_EQ(s.score->CookiesValue, 2) << "the 120 s start again";
}

TEST(DoubleScore, AReplacedRingCannotEndItsSuccessor) {
    BoosterScene s(2);
    // This ring ends double score on its first tick (its time is not above its threshold)...
    s.score->DoubleScorePrefab = ringTemplate(5);
    s.score->Item_DoubleScore();
    // ...but is replaced before it ticks, as a button pressed in the input phase would.
    s.score->DoubleScorePrefab = ringTemplate();
    s.score->Item_DoubleScore();
    // Had the replaced ring still ticked in this frame, it would have set the multiplier back to
    // 1.
    s.scene.step(kFrame);
    EXPECT_EQ(s.score->CookiesValue, 2);
    ASSERT_NE(s.ring(), nullptr);
    EXPECT_EQ(s.ring_parent->child_count(), 1u);
}

TEST(DoubleScore, AResetOfTheScoreEndsDoubleScoreAndRemovesTheRing) {
    BoosterScene s(1);
    s.score->Item_DoubleScore();
    s.scene.step(kFrame);
    s.score->ResetScoreAndCombo();
    EXPECT_EQ(s.score->CookiesValue, 1);
    // The multiplier is back at once, but the ring leaves its parent only with a step.
    s.scene.step(kFrame);
    EXPECT_EQ(s.ring_parent->child_count(), 0u);
}

}  // namespace
