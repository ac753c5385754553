#pragma once
// The sound output a backend provides: voices that play clips with their own pitch, loop and mute.

#include <cmath>
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace platform {

using VoiceId = std::uint32_t;  // 0 = none; ids are not reused while a device lives

struct PlayParams {
    float pitch = 1.0f;  // playback rate: 2 plays an octave up in half the time
    bool loop = false;
    bool muted = false;  // plays on, unheard
};

// Pitches are kept within this range on every backend, so voices last equally long everywhere.
constexpr float kMinPitch = 1.0f / 16.0f;
constexpr float kMaxPitch = 16.0f;
inline float clamp_pitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    return pitch < kMinPitch ? kMinPitch : (pitch > kMaxPitch ? kMaxPitch : pitch);
}

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // The clip must outlive the voice; the device may keep its own copy per clip address.
    // Returns 0 when nothing can play (an empty clip, no voice free).
    virtual VoiceId play(const AudioClip& clip, const PlayParams& params) = 0;
    // Unknown or finished ids are ignored by all of these.
    virtual void stop(VoiceId voice) = 0;
    virtual bool is_playing(VoiceId voice) const = 0;
    virtual void set_muted(VoiceId voice, bool muted) = 0;
    virtual void set_pitch(VoiceId voice, float pitch) = 0;
    // Turning looping off lets the voice finish its current pass.
    virtual void set_loop(VoiceId voice, bool loop) = 0;
    // Once per frame, with real (unscaled) seconds: frees voices that have finished.
    virtual void update(float real_dt) = 0;
    // Whether anything is heard: a silent device needs a clip's length but never its samples.
    virtual bool audible() const { return true; }
};

}  // namespace platform
