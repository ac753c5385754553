/*
 * Exercises an audio device that takes play calls before a real output exists, keeps time for them
 * silently, and later hands over to the output given to start(). The single test follows four
 * voices across that switch: a looping song, a short effect, a loop stopped early and an effect
 * played afterwards. Speaker stands for the output and reports into vectors owned by the test.
 */
#include "platform/audio/deferred_audio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

// An output that sounds every voice until stopped, and remembers what it was asked to play.
class Speaker final : public AudioDevice {
  public:
    struct Played {
        std::string clip;
        bool loop;
        bool muted;
    };
    // The device is given away to DeferredAudio through a unique_ptr, so its records live in the
    // test, which must keep both vectors alive as long as the device.
    std::vector<Played>* played;
    std::vector<VoiceId>* stopped;
    std::set<VoiceId> playing;
    // Counting from 100 makes the output's own ids easy to recognise in the list of stops.
    VoiceId next = 100;

    Speaker(std::vector<Played>& p, std::vector<VoiceId>& s) : played(&p), stopped(&s) {}
    VoiceId play(const AudioClip& clip, const PlayParams& params) override {
        played->push_back({clip.name, params.loop, params.muted});
        playing.insert(next);
        return next++;
    }
    void stop(VoiceId voice) override {
        stopped->push_back(voice);
        playing.erase(voice);
    }
    bool is_playing(VoiceId voice) const override { return playing.contains(voice); }
    void set_muted(VoiceId, bool) override {}
    void set_pitch(VoiceId, float) override {}
    void set_loop(VoiceId, bool) override {}
    void update(float) override {}
};

AudioClip clip(const char* name, float seconds) {
    AudioClip c;
    c.name = name;
    c.sample_rate = 100;
    c.samples.assign(static_cast<std::size_t>(seconds * 100), 0.1f);
    return c;
}

TEST(DeferredAudio, MusicStartsOnTheOutputAndEarlyEffectsEndUnheard) {
    const AudioClip music = clip("Music", 4);
    const AudioClip hit = clip("BlockHit", 0.5f);
    const AudioClip coin = clip("Coin", 0.5f);
    DeferredAudio audio;
    const VoiceId song = audio.play(music, {1, true, true});
    const VoiceId early = audio.play(hit, {});
    // This voice loops too, so without the stop below it would also move to the output.
    const VoiceId stopped_early = audio.play(coin, {1, true, false});
    audio.stop(stopped_early);
    audio.update(0.25f);
    EXPECT_TRUE(audio.is_playing(early));

    std::vector<Speaker::Played> played;
    std::vector<VoiceId> stops;
    audio.start(std::make_unique<Speaker>(played, stops));
    ASSERT_EQ(played.size(), 1u) << "only the looping voice still playing moves to the output";
    EXPECT_EQ(played[0].clip, "Music");
    EXPECT_TRUE(played[0].muted) << "its switch state goes with it";
    EXPECT_TRUE(audio.is_playing(song));
    EXPECT_TRUE(audio.is_playing(early)) << "the early effect keeps its time";
    // The effect has now run 0.25 + 0.3 = 0.55 s, past its 0.5 s, although the output never heard
    // of it.
    audio.update(0.3f);
    EXPECT_FALSE(audio.is_playing(early));
    EXPECT_TRUE(audio.is_playing(song)) << "the music does not end with the silent clock";

    const VoiceId late = audio.play(hit, {});
    EXPECT_EQ(played.size(), 2u);
    audio.stop(song);
    audio.stop(late);
    // The caller's ids for the song and the late effect must be translated into the output's ids,
    // 100 and 101, before the stops are passed on.
    EXPECT_EQ(stops, (std::vector<VoiceId>{100, 101}));
    EXPECT_FALSE(audio.is_playing(song));
}

}  // namespace
}  // namespace platform
