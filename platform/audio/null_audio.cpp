/*
 * Tracks a playing position for each voice instead of making sound. play() stores the clip's
 * length, update() moves the positions on and erases finished voices, and a voice counts as
 * playing while it is in the map.
 */
#include "platform/audio/null_audio.h"

#include <cmath>
#include <iterator>

namespace platform {

VoiceId NullAudio::play(const AudioClip& clip, const PlayParams& params) {
    const float length = clip.length();
    // The length is 0 for a clip without samples or without a positive sample rate.
    if (!(length > 0.0f)) return 0;
    const VoiceId id = next_id_;
    next_id_ = next_id_ == UINT32_MAX ? 1 : next_id_ + 1;
    voices_[id] = Voice{length, 0.0f, clamp_pitch(params.pitch), params.loop};
    return id;
}

void NullAudio::stop(VoiceId voice) {
    voices_.erase(voice);
}

bool NullAudio::is_playing(VoiceId voice) const {
    return voices_.contains(voice);
}

// Nothing is heard either way; muting does not change how long a voice lasts.
void NullAudio::set_muted(VoiceId, bool) {
}

void NullAudio::set_pitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.pitch = clamp_pitch(pitch);
}

void NullAudio::set_loop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void NullAudio::update(float real_dt) {
    if (!(real_dt > 0.0f) || !std::isfinite(real_dt)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.position += real_dt * v.pitch;
        // Keeps the overshoot: at pitch 2 in a 2 s clip, 0.1 s takes position 1.9 to 2.1, which
        // becomes 0.1.
        if (v.loop) v.position = std::fmod(v.position, v.length);
        it = !v.loop && v.position >= v.length ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace platform
