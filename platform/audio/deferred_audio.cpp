/*
 * Gives out its own voice ids and maps each to a voice on the silent device or on the real output,
 * so an id survives the move between them. Calls on a voice go to whichever device holds it; mute,
 * pitch and loop are also recorded, so that start() can begin a moved voice with its current
 * settings. update() advances both devices, then forgets the voices that have ended.
 */
#include "platform/audio/deferred_audio.h"

#include <climits>

namespace platform {

void DeferredAudio::start(std::unique_ptr<AudioDevice> output) {
    if (output_ || !output) return;
    output_ = std::move(output);
    for (auto& [id, voice] : voices_) {
        if (!voice.params.loop || !silent_.is_playing(voice.inner)) continue;
        silent_.stop(voice.inner);
        const VoiceId inner = output_->play(*voice.clip, voice.params);
        voice.on_output = true;
        voice.inner = inner;  // 0 when the output has no voice free: it reads as finished
    }
}

VoiceId DeferredAudio::play(const AudioClip& clip, const PlayParams& params) {
    const bool on_output = output_ != nullptr;
    const VoiceId inner = on_output ? output_->play(clip, params) : silent_.play(clip, params);
    if (inner == 0) return 0;
    // 0 means no voice, so the counter goes from UINT32_MAX back to 1. The entry keeps the clip's
    // address, which start() may read later: the clip has to live as long as its voice.
    const VoiceId id = next_id_;
    next_id_ = next_id_ == UINT32_MAX ? 1 : next_id_ + 1;
    voices_.emplace(id, Voice{&clip, params, on_output, inner});
    return id;
}

void DeferredAudio::stop(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    device_of(it->second).stop(it->second.inner);
    voices_.erase(it);
}

bool DeferredAudio::is_playing(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && device_of(it->second).is_playing(it->second.inner);
}

void DeferredAudio::set_muted(VoiceId voice, bool muted) {
    if (const auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params.muted = muted;
        device_of(it->second).set_muted(it->second.inner, muted);
    }
}

void DeferredAudio::set_pitch(VoiceId voice, float pitch) {
    if (const auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params.pitch = pitch;
        device_of(it->second).set_pitch(it->second.inner, pitch);
    }
}

void DeferredAudio::set_loop(VoiceId voice, bool loop) {
    if (const auto it = voices_.find(voice); it != voices_.end()) {
        it->second.params.loop = loop;
        device_of(it->second).set_loop(it->second.inner, loop);
    }
}

void DeferredAudio::update(float real_dt) {
    // The silent device runs on after the switch, because one-shot voices begun on it still have
    // to finish there.
    silent_.update(real_dt);
    if (output_) output_->update(real_dt);
    std::erase_if(voices_, [this](const auto& entry) {
        return !device_of(entry.second).is_playing(entry.second.inner);
    });
}

}  // namespace platform
