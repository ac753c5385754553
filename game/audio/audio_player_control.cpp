/*
 * Configures the AudioSource on the same object, starts it and, for sounds that should end, books
 * the object's removal. The Set overloads skip the removal for looping sounds, while SetLoop books
 * it regardless. Without an audio source the calls do nothing, and no removal is booked either.
 */
#include "game/audio/audio_player_control.h"

#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/object.h"
#include "platform/scene.h"

platform::AudioSource* AudioPlayer_Control::source() const {
    return object().get<platform::AudioSource>();
}

void AudioPlayer_Control::Set(bool _mute, std::shared_ptr<const platform::AudioClip> clip, bool loop,
                              float audioLength) {
    platform::AudioSource* audio = source();
    if (!audio) return;
    audio->mute = !_mute;
    start(*audio, std::move(clip), loop);
    if (audio->loop) return;
    scheduleRemoval(audioLength);
}

void AudioPlayer_Control::Set(bool _mute, std::shared_ptr<const platform::AudioClip> clip, bool loop,
                              float audioLength, float Addpitch) {
    platform::AudioSource* audio = source();
    if (!audio) return;
    // Back to 1 first, so Addpitch is an offset from normal pitch: 0.2 gives 1.2 however often
    // this runs. The overload without Addpitch leaves the source's pitch as it stands.
    audio->pitch = 1;
    audio->mute = !_mute;
    audio->pitch += Addpitch;
    start(*audio, std::move(clip), loop);
    if (audio->loop) return;
    scheduleRemoval(audioLength);
}

void AudioPlayer_Control::SetLoop(bool _mute, std::shared_ptr<const platform::AudioClip> clip, bool loop,
                                  float audioLength) {
    platform::AudioSource* audio = source();
    if (!audio) return;
    audio->mute = !_mute;
    start(*audio, std::move(clip), loop);
    // No loop check here: a looping source has no end of its own, so this timer is what stops it.
    scheduleRemoval(audioLength);
}

// The opposite sense to Set's `_mute`: true silences the source.
void AudioPlayer_Control::SetMute(bool _State) {
    if (platform::AudioSource* audio = source()) audio->mute = _State;
}

void AudioPlayer_Control::start(platform::AudioSource& audio, std::shared_ptr<const platform::AudioClip> clip,
                                bool loop) {
    audio.clip = std::move(clip);
    audio.loop = loop;
    audio.play();
}

void AudioPlayer_Control::scheduleRemoval(float audioLength) {
    // The clip plays in real time, so its object goes in real time too: in scaled time the objects of
    // every sound started during a pause would pile up until play resumed.
    scene().remove_after_real_seconds(object(), CustomTime ? CustomTimer : audioLength);
}
