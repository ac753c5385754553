/*
 * Keeps a playback position for each voice in place of making sound: play() adds a voice, update()
 * moves them all on and drops the ended ones, and the rest find theirs by id.
 */
#include "platform/audio/null_audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

VoiceId NullAudio::play(const AudioClip& clip, const PlayParams& params) {
    const float length = clip.length();
    // Also keeps update() from taking fmod by a zero length.
    if (!(length > 0.0f)) return 0;
    const VoiceId id = next_id_;
    // Skips 0 on wrapping, since that id means no voice.
    next_id_ = next_id_ == UINT32_MAX ? 1 : next_id_ + 1;
    voices_.push_back(Voice{id, length, 0.0f, clamp_pitch(params.pitch), params.loop});
    return id;
}

NullAudio::Voice* NullAudio::find(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void NullAudio::stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudio::is_playing(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

// Nothing is heard either way; muting does not change how long a voice lasts.
void NullAudio::set_muted(VoiceId, bool) {
}

void NullAudio::set_pitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) v->pitch = clamp_pitch(pitch);
}

void NullAudio::set_loop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) v->loop = loop;
}

void NullAudio::update(float real_dt) {
    // Written negated so that NaN is turned away too.
    if (!(real_dt > 0.0f) || !std::isfinite(real_dt)) return;
    for (Voice& v : voices_) {
        v.position += real_dt * v.pitch;
        // Keeps the overshoot: a 1 s clip at 0.9 moved on by 0.3 goes to 0.2, not 0.
        if (v.loop) v.position = std::fmod(v.position, v.length);
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

}  // namespace platform
