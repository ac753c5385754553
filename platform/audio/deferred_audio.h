#pragma once
// Sound that may only start later: a browser lets a page make sound only after the player's first
// touch. Until then voices keep time silently; when the real output arrives, looping voices still
// playing (the music) start on it from their beginning, and one-shot effects already under way finish
// unheard instead of all sounding at once. Ids stay valid across the switch.

#include <memory>
#include <unordered_map>

#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio.h"

namespace platform {

class DeferredAudio final : public AudioDevice {
  public:
    // Takes over the real output; later calls are ignored. Null: stays silent.
    void start(std::unique_ptr<AudioDevice> output);
    bool started() const { return output_ != nullptr; }

    VoiceId play(const AudioClip& clip, const PlayParams& params) override;
    void stop(VoiceId voice) override;
    bool is_playing(VoiceId voice) const override;
    void set_muted(VoiceId voice, bool muted) override;
    void set_pitch(VoiceId voice, float pitch) override;
    void set_loop(VoiceId voice, bool loop) override;
    void update(float real_dt) override;

  private:
    struct Voice {
        const AudioClip* clip;
        PlayParams params;
        bool on_output;  // else on the silent device
        VoiceId inner;
    };
    AudioDevice& device_of(const Voice& voice) {
        if (voice.on_output) return *output_;
        return silent_;
    }
    const AudioDevice& device_of(const Voice& voice) const {
        if (voice.on_output) return *output_;
        return silent_;
    }

    NullAudio silent_;
    std::unique_ptr<AudioDevice> output_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_id_ = 1;
};

}  // namespace platform
