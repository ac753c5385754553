#pragma once
// The scene's link to the sound output: every AudioSource plays through it. Without a backend the
// device is the silent one, which still keeps time, so voices end when they would be heard to end.

#include <functional>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio.h"
#include "platform/listeners.h"
#include "platform/registry.h"
#include "platform/scene_system.h"

namespace platform {

class AudioSource;

class AudioSystem final : public SceneSystem {
  public:
    explicit AudioSystem(Scene& scene);

    AudioDevice& device() { return *device_; }
    // Not owned: it must outlive the scene, or be replaced first. Voices playing on the old device
    // stop. Null returns to the silent device.
    void set_device(AudioDevice* device);

    // Told of every source that starts playing, in the order they start (the headless trace).
    int add_start_listener(std::function<void(const AudioSource&)> listener);
    void remove_start_listener(int id);

    void end_of_frame(float real_seconds) override;

  private:
    friend class AudioSource;

    NullAudio null_device_;
    AudioDevice* device_ = &null_device_;
    Registry<AudioSource> sources_;
    Listeners<const AudioSource&> start_listeners_;
};

}  // namespace platform
