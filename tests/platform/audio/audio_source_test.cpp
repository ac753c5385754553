/*
 * Drives AudioSource through a real Scene and AudioSystem and checks when a voice starts, how long
 * it lasts and what reaches the output device. Most tests run with no device and rely on the
 * scene's own timing, seen through is_playing() and the start listener that fills the fixture's
 * list. The others attach FakeDevice and compare its call log word for word, so the order of calls
 * matters as well as their content. Source settings are plain fields, and changes to them reach a
 * sounding voice at the next scene step.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/scene.h"

namespace platform {
namespace {

using testing::advance;
using testing::kFrame;

// Makes a silent clip of the given length at the default sample rate. Zero seconds gives a clip
// with a name but no samples, which the late-supply test uses as its placeholder.
std::shared_ptr<const AudioClip> clip_of(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sample_rate)), 0.0f);
    return clip;
}

// Records what reaches the device; voices never end on their own.
class FakeDevice final : public AudioDevice {
  public:
    std::vector<std::string> calls;
    // Voices played and not yet stopped. An empty list at the end of a test proves that each play
    // was matched by a stop.
    std::vector<VoiceId> live;

    VoiceId play(const AudioClip& clip, const PlayParams& p) override {
        calls.push_back("play " + clip.name + " pitch=" + std::to_string(p.pitch) +
                        " loop=" + std::to_string(p.loop) + " muted=" + std::to_string(p.muted));
        // The counter goes up before use, so ids run 1, 2, 3 and the expected logs can name them,
        // as in "stop 1".
        live.push_back(++next_);
        return next_;
    }
    void stop(VoiceId v) override {
        calls.push_back("stop " + std::to_string(v));
        std::erase(live, v);
    }
    bool is_playing(VoiceId v) const override { return std::find(live.begin(), live.end(), v) != live.end(); }
    void set_muted(VoiceId v, bool m) override {
        calls.push_back("muted " + std::to_string(v) + "=" + std::to_string(m));
    }
    void set_pitch(VoiceId v, float p) override {
        calls.push_back("pitch " + std::to_string(v) + "=" + std::to_string(p));
    }
    void set_loop(VoiceId v, bool l) override {
        calls.push_back("loop " + std::to_string(v) + "=" + std::to_string(l));
    }
    void update(float) override {}

  private:
    VoiceId next_ = 0;
};

struct AudioFixture : ::testing::Test {
    // Members are destroyed in reverse order, so declaring the device before the scene is what
    // keeps it alive while the scene shuts down.
    FakeDevice device;  // outlives the scene, as a backend's device must
    Scene scene;
    std::vector<std::string> starts;
    AudioFixture() {
        // The mute switch is read at the moment of the start, so an entry such as "Stun muted"
        // shows the state the source began with, not a later one.
        scene.system<AudioSystem>().add_start_listener(
            [this](const AudioSource& s) { starts.push_back(s.clip->name + (s.mute ? " muted" : "")); });
    }
    AudioSource& source(std::string clip_name, float seconds, Object* parent = nullptr) {
        auto& src = scene.create("Sound", parent).add<AudioSource>();
        src.clip = clip_of(std::move(clip_name), seconds);
        return src;
    }
};

TEST_F(AudioFixture, AVoiceLastsItsClipInRealTimeEvenWhilePlayIsFrozen) {
    scene.time().time_scale = 0;
    AudioSource& src = source("Stun", 0.5f);
    src.play();
    EXPECT_EQ(starts, std::vector<std::string>{"Stun"});
    // The steps total 0.4 s and then 0.55 s, either side of the clip's 0.5 s, while game time
    // stands still.
    advance(scene, 0.4f);
    EXPECT_TRUE(src.is_playing());
    advance(scene, 0.15f);
    EXPECT_FALSE(src.is_playing());
}

TEST_F(AudioFixture, HigherPitchEndsSooner) {
    AudioSource& src = source("Combo", 0.5f);
    // Double speed makes the 0.5 s clip last 0.25 s, so it is over by 0.3 s.
    src.pitch = 2;
    src.play();
    advance(scene, 0.3f);
    EXPECT_FALSE(src.is_playing());
}

TEST_F(AudioFixture, LoopingVoicePlaysUntilStopped) {
    AudioSource& src = source("Music", 0.1f);
    src.loop = true;
    src.play();
    advance(scene, 1.0f);
    EXPECT_TRUE(src.is_playing());
    src.stop();
    EXPECT_FALSE(src.is_playing());
}

TEST_F(AudioFixture, PlayOnStartPlaysAtTheFirstActivationOnly) {
    Object& parent = scene.create("Parent");
    parent.set_active(false);
    AudioSource* src = nullptr;
    {
        // The flag is set while the build scope is still open. Closing the scope must start
        // nothing, because the parent is inactive.
        Scene::Build build(scene);
        src = &source("Music", 1.0f, &parent);
        src->play_on_start = true;
    }
    EXPECT_TRUE(starts.empty());
    parent.set_active(true);
    EXPECT_EQ(starts, std::vector<std::string>{"Music"});
    EXPECT_TRUE(src->is_playing());
    parent.set_active(false);
    EXPECT_FALSE(src->is_playing());
    // The voice was cut off by the deactivation, and this second activation must neither resume it
    // nor count as another start.
    parent.set_active(true);
    EXPECT_EQ(starts.size(), 1u);
}

// Music synthesised after the first frames: the source starts (and is traced) on an empty clip of the
// music's name, and the finished clip arrives later.
TEST_F(AudioFixture, ASuppliedClipPlaysOnlyForASourceStillStartedAndIsNotAStartAgain) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> before;  // after the source is made, before the clip arrives
        bool plays;
    };
    const Case cases[] = {
        {"started", [](AudioSource& s) { s.play(); }, true},
        {"never started", [](AudioSource&) {}, false},
        {"stopped", [](AudioSource& s) { s.play(), s.stop(); }, false},
        {"taken out of play", [](AudioSource& s) { s.play(), s.object().set_active(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        starts.clear();
        AudioSource& src = source("Music", 0);
        src.loop = true;
        c.before(src);
        // Counted after the case's own steps, so only a start announced by supply_clip() or the
        // frames after it could change the number.
        const std::size_t started = starts.size();
        EXPECT_FALSE(src.is_playing()) << "an empty clip has nothing to play";
        src.supply_clip(clip_of("Music", 1));
        // Two seconds outlast the one-second clip, so a source still playing here is really
        // looping the supplied samples.
        advance(scene, 2.0f);
        EXPECT_EQ(src.is_playing(), c.plays);
        EXPECT_EQ(starts.size(), started);
        EXPECT_EQ(src.clip->length(), 1.0f);
    }
}

TEST_F(AudioFixture, NothingPlaysWithoutAClipOrWhileInactive) {
    AudioSource& bare = scene.create("Bare").add<AudioSource>();
    bare.play();
    AudioSource& hidden = source("Stun", 1.0f);
    hidden.object().set_active(false);
    hidden.play();
    // The third way to be silent: the object is active, but the component itself is switched off.
    AudioSource& disabled = source("Stun", 1.0f);
    disabled.set_enabled(false);
    disabled.play();
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(bare.is_playing() || hidden.is_playing() || disabled.is_playing());
}

TEST_F(AudioFixture, ChangesWhilePlayingReachTheVoiceOncePerChange) {
    scene.system<AudioSystem>().set_device(&device);
    AudioSource& src = source("Music", 1.0f);
    src.loop = true;
    src.play();
    // Both changes fall between two steps and go out together at the next one, mute before pitch.
    // The last step changes nothing, so it must add no call.
    src.mute = true;
    src.pitch = 1.5f;
    scene.step(kFrame);
    src.loop = false;
    scene.step(kFrame);
    scene.step(kFrame);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play Music pitch=1.000000 loop=1 muted=0", "muted 1=1",
                                                      "pitch 1=1.500000", "loop 1=0"}));
}

TEST_F(AudioFixture, PlayingAgainRestartsAndRemovalStopsTheVoice) {
    scene.system<AudioSystem>().set_device(&device);
    AudioSource& src = source("Stun", 1.0f);
    // A pitch of 100 arrives at the device as 16, the value in the expected log.
    src.pitch = 100;  // kept within the device's range
    src.play();
    src.mute = true;
    // Restarting stops voice 1 before voice 2 starts. The mute set in between travels with the new
    // play call, so no separate muted call appears.
    src.play();
    scene.remove(src.object());
    scene.step(kFrame);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"play Stun pitch=16.000000 loop=0 muted=0", "stop 1",
                                                      "play Stun pitch=16.000000 loop=0 muted=1", "stop 2"}));
    EXPECT_EQ(starts, (std::vector<std::string>{"Stun", "Stun muted"}));
    EXPECT_TRUE(device.live.empty());
}

TEST_F(AudioFixture, ReplacingTheDeviceStopsVoicesOnTheOldOne) {
    scene.system<AudioSystem>().set_device(&device);
    AudioSource& src = source("Music", 1.0f);
    src.play();
    // Voices belong to the device that made them, so they must be stopped there before it is let
    // go. The source then reports that it is not playing.
    scene.system<AudioSystem>().set_device(nullptr);
    EXPECT_TRUE(device.live.empty());
    EXPECT_FALSE(src.is_playing());
}

TEST_F(AudioFixture, ChangingTheClipWhilePlayingKeepsTheOldSamplesAlive) {
    AudioSource& src = source("Stun", 0.5f);
    // A weak pointer watches the clip without owning it. Once src.clip is replaced, only the
    // sounding voice can keep the old samples, and it must release them when its 0.5 s are over.
    std::weak_ptr<const AudioClip> first = src.clip;
    src.play();
    src.clip = clip_of("Other", 0.5f);
    EXPECT_FALSE(first.expired());
    advance(scene, 0.6f);
    EXPECT_TRUE(first.expired());
}

}  // namespace
}  // namespace platform
