/*
 * Keeps one device voice per source in step with the source's public fields. play() starts it with
 * a snapshot of the settings; at the end of a frame AudioSystem calls push_changes(), advances the
 * device, then calls drop_if_finished(). started_ stays set when the device refuses a voice, so
 * supply_clip() can still start a late clip.
 */
#include "platform/audio/audio_source.h"

#include <utility>

#include "platform/audio/audio_system.h"
#include "platform/scene.h"

namespace platform {

AudioSource::~AudioSource() {
    if (system_) release_voice();
}

void AudioSource::on_created() {
    system_ = &scene().system<AudioSystem>();
    registration_.join(system_->sources_, *this);
}

void AudioSource::on_activated() {
    // was_active_ is not cleared on deactivation, so switching the source off and on again does
    // not replay the sound.
    const bool first = !was_active_;
    was_active_ = true;
    if (first && play_on_start) play();
}

void AudioSource::on_deactivated() {
    release_voice();
    started_ = false;
}

void AudioSource::on_removed() {
    release_voice();
    started_ = false;
}

PlayParams AudioSource::wanted() const {
    return PlayParams{clamp_pitch(pitch), loop, mute};
}

void AudioSource::play() {
    if (!clip || !live() || !system_) return;
    start_voice();
    started_ = true;
    // Traced whether or not the device found a voice: the trace is the same on every backend.
    system_->start_listeners_.notify(*this);
}

void AudioSource::start_voice() {
    release_voice();
    // applied_ is the baseline push_changes() compares against. playing_ shares ownership of the
    // clip, so assigning a new one to the field cannot free samples the voice still reads.
    applied_ = wanted();
    playing_ = clip;
    voice_ = system_->device().play(*playing_, applied_);
    if (voice_ == 0) playing_.reset();
}

void AudioSource::supply_clip(std::shared_ptr<const AudioClip> ready) {
    clip = std::move(ready);
    if (started_ && clip && live() && system_) start_voice();
}

void AudioSource::stop() {
    release_voice();
    started_ = false;
}

bool AudioSource::is_playing() const {
    return voice_ != 0 && system_ && system_->device().is_playing(voice_);
}

void AudioSource::push_changes() {
    if (voice_ == 0) return;
    const PlayParams now = wanted();
    AudioDevice& device = system_->device();
    if (now.muted != applied_.muted) device.set_muted(voice_, now.muted);
    if (now.pitch != applied_.pitch) device.set_pitch(voice_, now.pitch);
    if (now.loop != applied_.loop) device.set_loop(voice_, now.loop);
    applied_ = now;
}

void AudioSource::drop_if_finished() {
    if (voice_ != 0 && !system_->device().is_playing(voice_)) {
        voice_ = 0;
        playing_.reset();
        started_ = false;  // played to its end
    }
}

void AudioSource::release_voice() {
    // The voice must stop before playing_ lets go of the clip it reads.
    if (voice_ != 0) system_->device().stop(voice_);
    voice_ = 0;
    playing_.reset();
}

}  // namespace platform
