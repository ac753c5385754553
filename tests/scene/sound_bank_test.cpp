// The clips made after the first frame: what stands in for them meanwhile, the order they are made
// in, and a scene whose device is heard getting each of them.

#include "scene/sounds/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "scene/game_scene.h"
#include "scene/sounds/music.h"
#include "scene/sounds/sound_effects.h"

namespace {

// True for a clip with no samples as well, so wherever the length matters it is checked
// separately.
bool silent(const scene::Clip& clip) {
    return std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return s == 0; });
}

TEST(SoundBank, StandsInWithSilenceOfEachLengthAndMakesTheEffectsFirstThenTheMusic) {
    // Made here directly as the measure for the bank. The exact comparisons further down need the
    // makers to give the same samples on every call.
    const std::vector<scene::Clip> effects = scene::make_sound_effects();
    const scene::Clip loop = scene::make_music();
    scene::SoundBank bank;

    ASSERT_EQ(bank.effects().size(), effects.size());
    for (std::size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(effects[i]->name);
        EXPECT_EQ(bank.effects()[i]->name, effects[i]->name);
        EXPECT_EQ(bank.effects()[i]->samples.size(), effects[i]->samples.size());
        EXPECT_TRUE(silent(bank.effects()[i]));
    }
    EXPECT_EQ(bank.music(true)->name, "Music");
    EXPECT_TRUE(bank.music(true)->samples.empty()) << "a device that is heard gets nothing to upload yet";
    EXPECT_EQ(bank.music(false)->samples.size(), loop->samples.size());
    EXPECT_TRUE(silent(bank.music(false)));

    int frames = 0;
    // make_next() gives false while work is left. The call that finishes it ends the loop and is
    // not counted.
    while (!bank.make_next()) {
        ++frames;
        // With 2 effects a frame and 5 in all, the count would go 2, 4, 5 and then stay at 5 while
        // the music is made.
        const std::size_t made =
            std::min<std::size_t>(frames * scene::SoundBank::kEffectsPerFrame, effects.size());
        ASSERT_EQ(bank.effects_made(), made) << "frame " << frames;
        // The first effect not yet counted must still be silence, which shows they are made in
        // list order.
        if (made < effects.size()) {
            EXPECT_TRUE(silent(bank.effects()[made])) << "frame " << frames;
        }
        EXPECT_FALSE(bank.complete());
    }
    EXPECT_GT(frames, 10) << "the work is spread over frames";
    for (std::size_t i = 0; i < effects.size(); ++i)
        EXPECT_EQ(bank.effects()[i]->samples, effects[i]->samples);
    EXPECT_EQ(bank.music(true)->samples, loop->samples);
    // Once the loop is made, both kinds of device share the very same clip.
    EXPECT_EQ(bank.music(false), bank.music(true));
}

// Records what reaches the device; voices never end on their own.
class HeardDevice final : public platform::AudioDevice {
  public:
    std::vector<std::string> plays;
    platform::VoiceId play(const platform::AudioClip& clip, const platform::PlayParams&) override {
        plays.push_back(clip.name + (clip.samples.empty() ? " (empty)" : ""));
        // Ids start at 1, which leaves 0 as the id that is_playing() takes for no voice.
        return ++next_;
    }
    void stop(platform::VoiceId) override {}
    bool is_playing(platform::VoiceId voice) const override { return voice != 0; }
    void set_muted(platform::VoiceId, bool) override {}
    void set_pitch(platform::VoiceId, float) override {}
    void set_loop(platform::VoiceId, bool) override {}
    void update(float) override {}

  private:
    platform::VoiceId next_ = 0;
};

TEST(SoundBank, ASceneHeardGetsEveryClipOverTheFramesAfterTheFirstAndTheMusicStartsOnce) {
    HeardDevice device;  // outlives the scene
    platform::Scene scene;
    // Set before the scene is built, so the scene finds a heard device from the beginning.
    scene.system<platform::AudioSystem>().set_device(&device);
    std::vector<std::string> starts;
    scene.system<platform::AudioSystem>().add_start_listener(
        [&](const platform::AudioSource& s) { starts.push_back(s.clip->name); });
    scene.system<platform::Screen>().set_size(1080, 1920);
    const scene::GameScene parts = scene::build_game_scene(scene);
    scene::SoundBank& bank = scene::SoundBank::shared();

    // The bank is shared, so another scene in the same process may already have made some clips.
    // The test compares with this count instead of expecting 0.
    const std::size_t made_before = bank.effects_made();
    scene.step(1.0f / 60);
    EXPECT_EQ(bank.effects_made(), made_before) << "nothing is made before the first frame is drawn";
    // The cap of 600 frames, ten seconds of play, lets a bank that never finishes fail at the
    // assertion below instead of hanging the test.
    for (int frame = 0; frame < 600 && !bank.complete(); ++frame) scene.step(1.0f / 60);
    // One more frame after the bank is complete, before the scene's clips are compared with it.
    scene.step(1.0f / 60);
    ASSERT_TRUE(bank.complete());

    EXPECT_EQ(parts.sound->SoundStore, bank.effects());
    const platform::AudioSource* music = parts.sound->Music_Parent->child(0)->get<platform::AudioSource>();
    EXPECT_EQ(music->clip, bank.music(true));
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(std::count(starts.begin(), starts.end(), "Music"), 1)
        << "the loop's arrival is not a second start";
    // The last play must be the named loop without the "(empty)" mark, although the start listener
    // heard of only one start.
    EXPECT_EQ(device.plays.back(), "Music") << "its voice plays the finished loop";
}

}  // namespace
