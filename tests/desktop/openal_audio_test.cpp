#include "platform/openal/openal_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A pitched source through a real OpenAL device: it sounds, and it ends sooner than the clip would at
// pitch 1. Run with ALSOFT_DRIVERS=null (ctest sets it) on a machine without a sound card.
TEST(OpenALAudio, APitchedSourcePlaysAndStopsOnItsOwn) {
    log::Capture log;
    std::unique_ptr<OpenALAudio> device = OpenALAudio::try_open();
    ASSERT_NE(device, nullptr) << "no OpenAL output: is ALSOFT_DRIVERS=null set?";

    constexpr float kSeconds = 1.5f;
    constexpr float kPitch = 1.5f;
    Layer tone;
    tone.freq = 440;
    tone.lowpass = 4000;  // nothing the pitch could fold back
    Effect beep;
    beep.duration = kSeconds;
    beep.layers = {tone};
    auto clip = std::make_shared<const AudioClip>(synthesize("Beep", beep));
    ASSERT_NEAR(clip->length(), kSeconds, 0.01f);

    {
        Scene scene;
        scene.system<AudioSystem>().set_device(device.get());
        AudioSource& source = scene.create("speaker").add<AudioSource>();
        source.clip = clip;
        source.pitch = kPitch;
        source.play();
        const Clock::time_point started = Clock::now();
        scene.step(1.0f / 60);
        EXPECT_TRUE(source.is_playing());

        // Real time: the device's mixer, not the scene, decides when the voice ends.
        while (source.is_playing() && Clock::now() - started < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            scene.step(0.01f);
        }
        const float took = std::chrono::duration<float>(Clock::now() - started).count();
        EXPECT_FALSE(source.is_playing()) << "still playing after 5 s";
        EXPECT_GT(took, kSeconds / kPitch * 0.9f) << "ended early";
        // The slack allows for a busy machine's scheduling; at pitch 1 it would take 1.5 s.
        EXPECT_LT(took, kSeconds - 0.1f) << "the pitch did not shorten it";
        scene.system<AudioSystem>().set_device(nullptr);
    }
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
}

}  // namespace
}  // namespace platform
