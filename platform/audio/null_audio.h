#pragma once
// Sound output that plays nothing but keeps time: a voice lasts its clip's length divided by its
// pitch, in real seconds passed to update(). For tests, headless runs and machines without sound.

#include <vector>

#include "platform/audio/audio_device.h"

namespace platform {

class NullAudio final : public AudioDevice {
  public:
    VoiceId play(const AudioClip& clip, const PlayParams& params) override;
    void stop(VoiceId voice) override;
    bool is_playing(VoiceId voice) const override;
    void set_muted(VoiceId voice, bool muted) override;
    void set_pitch(VoiceId voice, float pitch) override;
    void set_loop(VoiceId voice, bool loop) override;
    void update(float real_dt) override;
    bool audible() const override { return false; }

  private:
    struct Voice {
        VoiceId id;
        float length;    // s at pitch 1
        float position;  // s into the clip
        float pitch;
        bool loop;
    };
    Voice* find(VoiceId voice);

    // A handful at a time: a list, which keeps its room, rather than a node allocated per sound.
    std::vector<Voice> voices_;
    VoiceId next_id_ = 1;
};

}  // namespace platform
