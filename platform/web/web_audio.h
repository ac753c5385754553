#pragma once
// Sound output through the browser's Web Audio, with nothing between: one buffer per clip, and per
// voice a buffer source (its rate is the pitch) through a gain of its own (the mute). Every voice
// sounds centred at -3 dB a side, as a source at the listener does through equal-power panning, so
// the game is as loud as it was through OpenAL.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/audio/audio_device.h"
#include "platform/audio/pcm16.h"

namespace platform::web {

class WebAudio final : public AudioDevice {
  public:
    // At most this many voices sound at once; a sound started beyond it is dropped.
    static constexpr std::size_t kMaxVoices = 32;

    // The page's one audio context; nullptr, quietly, when the browser has none. Opened inside the
    // player's gesture, the context runs at once.
    static std::unique_ptr<WebAudio> try_open();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    VoiceId play(const AudioClip& clip, const PlayParams& params) override;
    void stop(VoiceId voice) override;
    bool is_playing(VoiceId voice) const override;
    void set_muted(VoiceId voice, bool muted) override;
    void set_pitch(VoiceId voice, float pitch) override;
    void set_loop(VoiceId voice, bool loop) override;
    void update(float real_dt) override;

    // Suspends or resumes the page's audio context, if it has one: everything falls silent at once,
    // with no frame to run, and goes on where it was.
    static void set_running(bool running);

  private:
    WebAudio() = default;

    // The samples a buffer was made from, so a different clip at a reused address is noticed.
    struct Buffer {
        int id = 0;
        ClipStamp made_from;
    };
    const Buffer* buffer_for(const AudioClip& clip);

    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<VoiceId, const AudioClip*> voices_;
    int next_buffer_ = 1;
    VoiceId next_id_ = 1;
    bool warned_full_ = false;
};

// Web Audio when the browser has it, else a silent NullAudio.
std::unique_ptr<AudioDevice> open_audio();

}  // namespace platform::web
