/*
 * Connects the scene's sources to the current output device and advances it once per frame.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace platform {

AudioSystem::AudioSystem(Scene&) {
}

void AudioSystem::set_device(AudioDevice* device) {
    AudioDevice* next = device ? device : &null_device_;
    if (next == device_) return;
    // A voice id means something only to the device that gave it, so sources release theirs while
    // device_ still points to the old one.
    for (AudioSource* s : sources_) s->release_voice();
    device_ = next;
}

int AudioSystem::add_start_listener(std::function<void(const AudioSource&)> listener) {
    return start_listeners_.add(std::move(listener));
}

void AudioSystem::remove_start_listener(int id) {
    start_listeners_.remove(id);
}

void AudioSystem::end_of_frame(float real_seconds) {
    for (AudioSource* s : sources_) s->push_changes();
    device_->update(real_seconds);
    for (AudioSource* s : sources_) s->drop_if_finished();
}

}  // namespace platform
