#pragma once
// Sound output through OpenAL: one AL source per playing voice (from a small pool), one AL
// buffer per clip, pitch through the source's own resampler.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/pcm16.h"

namespace platform {

class OpenALAudio final : public AudioDevice {
  public:
    // At most this many voices sound at once; a sound started beyond it is dropped.
    static constexpr std::size_t kMaxVoices = 32;

    // Opens the default output; nullptr, quietly, when there is none (a machine without sound).
    static std::unique_ptr<OpenALAudio> try_open();
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    VoiceId play(const AudioClip& clip, const PlayParams& params) override;
    void stop(VoiceId voice) override;
    bool is_playing(VoiceId voice) const override;
    void set_muted(VoiceId voice, bool muted) override;
    void set_pitch(VoiceId voice, float pitch) override;
    void set_loop(VoiceId voice, bool loop) override;
    void update(float real_dt) override;

  private:
    OpenALAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    // The samples a buffer was made from, so a different clip at a reused address is noticed.
    struct Buffer {
        ALuint id = 0;
        ClipStamp made_from;
    };
    struct Voice {
        ALuint source;
        const AudioClip* clip;
    };

    const Buffer* buffer_for(const AudioClip& clip);
    bool take_source(ALuint& source);
    void release(ALuint source);
    const Voice* find(VoiceId voice) const;

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<ALuint> sources_;       // every source made, up to kMaxVoices
    std::vector<ALuint> free_sources_;  // those not playing a voice
    VoiceId next_id_ = 1;
    bool warned_full_ = false;
};

// OpenAL when an output device opens, else a silent NullAudio.
std::unique_ptr<AudioDevice> open_audio();

}  // namespace platform
