#pragma once
// Makes the music a slice a frame, from the second frame on, so that the first frame is drawn without
// waiting for it (on the web too, which has no threads); the loop then starts on the music object's
// source, which started on a stand-in. A silent device needs no samples: nothing is made for it.

#include <cstddef>

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace scene {

class MusicSynthesis final : public platform::Behaviour {
  public:
    // About 2 ms of a desktop's time a frame: the loop is ready within half a second.
    static constexpr std::size_t kNotesPerFrame = 8;

    platform::Handle<platform::AudioSource> source;

  protected:
    void on_frame() override;

  private:
    bool supplied_ = false;
};

}  // namespace scene
