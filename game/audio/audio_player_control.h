#pragma once
// On every sound object and on the music object: sets up the object's audio source, starts it and
// removes a one-shot sound object once its clip has played.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"

namespace platform {
class AudioSource;
}

class AudioPlayer_Control final : public platform::Behaviour {
  public:
    bool CustomTime = false;
    float CustomTimer =
        0;  // seconds before removal, used instead of the clip's length when CustomTime is set

    // `_mute` carries the channel's on switch: the source is muted when it is false.
    void Set(bool _mute, std::shared_ptr<const platform::AudioClip> clip, bool loop, float audioLength);
    void Set(bool _mute, std::shared_ptr<const platform::AudioClip> clip, bool loop, float audioLength,
             float Addpitch);
    // As Set, but removes the object after audioLength even while it loops.
    void SetLoop(bool _mute, std::shared_ptr<const platform::AudioClip> clip, bool loop, float audioLength);
    void SetMute(bool _State);

  private:
    platform::AudioSource* source() const;
    void start(platform::AudioSource& source, std::shared_ptr<const platform::AudioClip> clip, bool loop);
    void scheduleRemoval(float audioLength);
};
