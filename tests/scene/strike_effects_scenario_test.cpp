// Played through the runner: what a blow looks like. A knocked-out block's "+N" carries the points the
// score gained, the block spins away on its picture while its own flight is untouched, a wrong strike
// shakes and flashes the block and leaves it exactly as it was, and the combo's first milestone grows
// its badge and plays the milestone's fanfare. Reduced motion keeps the "+N" and stills the rest.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/presentation/fade_out.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/ui/ui_text.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;
using scene_testing::RunSettings;

RunSettings level(int difficulty, bool reduce_motion) {
    return {.stored = {{"DIFFICULTY", difficulty}, {"ReduceMotion", reduce_motion ? 1 : 0}}};
}

std::vector<std::string> points_shown(platform::Scene& scene) {
    std::vector<std::string> out;
    for (platform::Behaviour* b : scene.behaviours())
        if (dynamic_cast<FadeOut*>(b))
            if (const auto* text = b->object().get<platform::WorldText>()) out.push_back(text->text);
    return out;
}

TEST(StrikeEffects, AKnockedOutBlockShowsItsPointsAndSpinsOnItsPictureOnly) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        // On the easiest level the bot's chain holds from the first block.
        GameRun run("press Btn_Play\nbot 2\ndump\nbot 1\nframes 6\ndump\n", level(0, reduce));
        run.run_to_end();
        const std::vector<nlohmann::json> dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);
        const int gained = dumps[1]["score"].get<int>() - dumps[0]["score"].get<int>();
        ASSERT_GT(dumps[1]["combo"].get<int>(), 1) << "the points carry the combo";
        const std::vector<std::string> shown = points_shown(run.scene());
        EXPECT_NE(std::find(shown.begin(), shown.end(), "+" + std::to_string(gained)), shown.end());

        // The third block, six frames into its flight.
        const platform::Object* block = run.parts.column->BlocksList.at(2).get();
        ASSERT_TRUE(block);
        EXPECT_GT(std::abs(block->position().x), 0.5f) << "its flight goes on as before";
        EXPECT_EQ(block->local_rotation(), 0) << "the block itself does not turn";
        const platform::Object* body = block->child(0);
        if (reduce)
            EXPECT_EQ(body->local_rotation(), 0);
        else
            EXPECT_GT(std::abs(body->local_rotation()), 20);
    }
}

TEST(StrikeEffects, AWrongStrikeShakesAndFlashesTheBlockThenLeavesItAsItWas) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        // On the hardest level the first block takes no left swipe.
        GameRun run("press Btn_Play\nframes 40\nswipe left\nframes 40\n", level(3, reduce));
        float widest = 0;
        platform::Color rest{}, brightest{};
        platform::Object* body = nullptr;
        while (run.step()) {
            if (!body && run.parts.column && !run.parts.column->BlocksList.empty()) {
                body = run.parts.column->BlocksList.front()->child(0);
                rest = body->get<platform::SpriteRenderer>()->color;
            }
            if (!body) continue;
            widest = std::max(widest, std::abs(body->local_position().x));
            const platform::Color now = body->get<platform::SpriteRenderer>()->color;
            if (now.r + now.g + now.b > brightest.r + brightest.g + brightest.b) brightest = now;
        }
        ASSERT_TRUE(body);
        ASSERT_EQ(run.count("sound: Stun pitch=1 muted=0"), 1) << "a wrong strike";
        if (reduce)
            EXPECT_EQ(widest, 0);
        else
            EXPECT_GT(widest, 0.02f);
        EXPECT_GT(brightest.r + brightest.g + brightest.b, rest.r + rest.g + rest.b + 0.3f) << "one flash";
        EXPECT_EQ(body->local_position().x, 0) << "back where it rests";
        const platform::Color after = body->get<platform::SpriteRenderer>()->color;
        EXPECT_EQ(after.r, rest.r);
        EXPECT_EQ(after.g, rest.g);
        EXPECT_EQ(after.b, rest.b);
    }
}

TEST(StrikeEffects, TheComboFirstMilestoneGrowsTheBadgeAndPlaysItsFanfareUnderTheComboName) {
    GameRun run("press Btn_Play\nframes 30\nbot 10\nframes 2\ndump\n", level(0, false));
    run.run_to_end();
    ASSERT_EQ(run.dumps().at(0)["combo"], 10);
    const platform::Object& combo = *run.parts.score->ComboComponent;
    ASSERT_EQ(combo.child_count(), 1u);
    EXPECT_EQ(combo.child(0)->find_child("Caption")->get<platform::UiText>()->text, "GREAT!");
    EXPECT_GT(combo.local_scale().x, 1.05f);
    EXPECT_EQ(run.count("sound: Combo pitch=1.5 muted=0"), 1) << "the trace names the combo's sound";

    // The combo's clips, every-step chime first, then the fanfares in rank order.
    std::vector<const platform::AudioClip*> combos;
    for (const auto& clip : run.parts.sound->SoundStore)
        if (clip->name == "Combo") combos.push_back(clip.get());
    ASSERT_EQ(combos.size(), 5u);
    const platform::Object& sounds = *run.parts.sound->SoundEffect_Parent;
    bool fanfare = false;
    for (std::size_t i = 0; i < sounds.child_count(); ++i)
        if (const auto* source = sounds.child(i)->get<platform::AudioSource>())
            fanfare = fanfare || source->clip.get() == combos[1];
    EXPECT_TRUE(fanfare) << "combo 10 plays the first milestone's fanfare";
}

}  // namespace
