#pragma once
// A sound on a scene object: plays its clip through the scene's AudioSystem.
//
// The settings are plain fields; while a voice plays, changes to mute, pitch and loop reach it at the
// end of the frame, before the device advances, so they never change how long a frame of sound lasts.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace platform {

class AudioSystem;

class AudioSource final : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;           // plays on, unheard
    bool play_on_start = false;  // plays when the source first becomes active in the scene
    float pitch = 1;             // playback rate, kept within kMinPitch..kMaxPitch

    // Starts the clip from its beginning (again, if it was playing). Nothing happens without a clip or
    // while the source is not active in the scene.
    void play();
    void stop();
    bool is_playing() const;
    // For a clip made after the source started (music synthesised over the first frames): a source
    // that was started and has not stopped or played to its end since plays the new clip from its
    // beginning, told to no start listener, since it started already. Otherwise it only becomes the clip.
    void supply_clip(std::shared_ptr<const AudioClip> ready);

  protected:
    void on_created() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_removed() override;

  private:
    friend class AudioSystem;
    PlayParams wanted() const;
    void start_voice();
    void push_changes();
    void drop_if_finished();
    void release_voice();

    AudioSystem* system_ = nullptr;
    Registration<AudioSource> registration_;
    VoiceId voice_ = 0;
    std::shared_ptr<const AudioClip> playing_;  // the voice reads its samples
    PlayParams applied_;
    bool was_active_ = false;
    bool started_ = false;  // played and neither stopped nor taken out of play since
};

}  // namespace platform
