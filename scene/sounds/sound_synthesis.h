#pragma once
// From the second frame on, has the process's SoundBank make a frame's share of the clips and gives
// this scene's sound player each one as it is made: an effect replaces its stand-in in SoundStore, and
// the music object's source, started on the music's stand-in, starts its voice on the finished loop.
// Nothing is made while the scene's device is a silent one.

#include <cstddef>

#include "game/audio/sound_control.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace scene {

class SoundSynthesis final : public platform::Behaviour {
  public:
    platform::Handle<SoundControl> player;
    platform::Handle<platform::AudioSource> music;

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    platform::AudioSystem* audio_ = nullptr;
    std::size_t effects_given_ = 0;
    bool done_ = false;
};

}  // namespace scene
