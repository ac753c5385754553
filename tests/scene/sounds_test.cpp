/*
 * Checks the game's made sounds by measuring their samples, without playing them. The effect tests
 * compare the names the game plays with the clips and recipes in both directions, so neither a
 * missing clip nor a leftover one gets by. The music test looks at length, loudness and the seam
 * of the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/audio/sound_names.h"
#include "scene/sounds/music.h"
#include "scene/sounds/sound_effects.h"

namespace {

// Samples of 0.5 and -0.8 give 0.8, and an empty clip gives 0.
float peak(const platform::AudioClip& clip) {
    float p = 0;
    for (float s : clip.samples) p = std::max(p, std::abs(s));
    return p;
}

TEST(SoundEffects, EveryNameTheGamePlaysHasAnAudibleUnclippedClipOfSensibleLength) {
    const std::vector<scene::Clip> clips = scene::make_sound_effects();
    for (const char* name : sound_name::kEvery) {
        SCOPED_TRACE(name);
        const scene::Clip clip = scene::find_clip(clips, name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GE(clip->length(), 0.03f);
        EXPECT_LE(clip->length(), 1.5f);
        EXPECT_LE(peak(*clip), 1.0f);
        EXPECT_GE(peak(*clip), 0.2f) << "too quiet to hear over the music";
        // Needed beside the peak checks: std::max keeps the earlier value when compared with a
        // NaN, so peak() would pass over one.
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](float s) { return std::isfinite(s); }));
    }
}

TEST(SoundEffects, EveryClipMadeIsOneTheGamePlays) {
    for (const scene::EffectRecipe& recipe : scene::sound_effect_recipes())
        EXPECT_NE(std::find(sound_name::kEvery.begin(), sound_name::kEvery.end(), recipe.name),
                  sound_name::kEvery.end())
            << recipe.name;
}

TEST(SoundEffects, FindClipGivesNoneForANameNoClipHas) {
    EXPECT_FALSE(scene::find_clip(scene::make_sound_effects(), "blockhit"));
}

TEST(Music, LoopsWithoutAClickAndNeverClips) {
    const auto music = scene::make_music();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name, "Music");
    EXPECT_GE(music->length(), 8.0f);
    EXPECT_LE(music->length(), 60.0f);
    EXPECT_LE(peak(*music), 1.0f);
    EXPECT_GE(peak(*music), 0.2f);
    // The step from the last sample back to the first is no bigger than steps inside the loop.
    const auto& s = music->samples;
    float widest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) widest = std::max(widest, std::abs(s[i] - s[i - 1]));
    // If the widest step inside is 0.1, an end at 0.3 and a start at 0.25 pass, but a start at 0.1
    // would not.
    EXPECT_LE(std::abs(s.front() - s.back()), widest);
}

}  // namespace
