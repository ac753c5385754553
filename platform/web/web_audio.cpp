/*
 * Plays clips by pairing C++ bookkeeping with small JavaScript functions that share only integer
 * ids. play() gets the clip's buffer from buffer_for(), which converts and uploads the samples the
 * first time, then starts a voice on it and records the voice in voices_. The other voice calls
 * check voices_ first, so an unknown id does nothing. A voice that ends by itself keeps its place
 * in voices_ until update() removes it, so update() has to run regularly.
 */
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/null_audio.h"
#include "platform/log.h"

namespace platform::web {
namespace {

// The context and what is made on it live on Module.blockfallAudio: its buffers and its voices by id.
// clang-format off
EM_JS(int, audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
        // The constructor can throw, and the 0 returned then makes try_open() give nullptr and
        // open_audio() fall back to NullAudio.
        context = new Context();
    } catch (e) {
        return 0;
    }
    var out = context.createGain();
    out.gain.value = Math.SQRT1_2;
    out.connect(context.destination);
    Module.blockfallAudio = {context: context, out: out, buffers: {}, voices: {}};
    return 1;
});
EM_JS(void, audio_close, (), {
    var audio = Module.blockfallAudio;
    delete Module.blockfallAudio;
    if (audio) audio.context.close();
});
// The samples as OpenAL took them, 16 bits each. 0 when the browser refuses the buffer (its rate).
EM_JS(int, audio_buffer, (int id, const std::int16_t* samples, int count, int sample_rate), {
    var audio = Module.blockfallAudio;
    var buffer;
    try {
        // createBuffer throws on a rate or length it does not support. Caught here, that costs one
        // clip its sound and leaves the device working.
        buffer = audio.context.createBuffer(1, count, sample_rate);
    } catch (e) {
        return 0;
    }
    var channel = buffer.getChannelData(0);
    var first = samples >> 1;
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[first + i] / 32768;
    audio.buffers[id] = buffer;
    return 1;
});
EM_JS(void, audio_forget_buffer, (int id), { delete Module.blockfallAudio.buffers[id]; });
// A buffer source can be started only once, so each voice gets a new one. Muting sets the voice's
// gain to 0 while the source keeps advancing, so an unmuted sound is heard from where it has got
// to, not from where it was muted.
EM_JS(void, audio_play, (int voice, int buffer, float pitch, int loop, int muted), {
    var audio = Module.blockfallAudio;
    var source = audio.context.createBufferSource();
    var gain = audio.context.createGain();
    source.buffer = audio.buffers[buffer];
    source.playbackRate.value = pitch;
    source.loop = !!loop;
    gain.gain.value = muted ? 0 : 1;
    source.connect(gain);
    gain.connect(audio.out);
    var playing = {source: source, gain: gain, ended: false};
    source.onended = function() { playing.ended = true; };
    audio.voices[voice] = playing;
    source.start();
});
// The entry is deleted first, so a second stop for the same id returns early. Stopping a source
// that has already ended is allowed, and update() relies on that to clear finished voices.
EM_JS(void, audio_stop, (int voice), {
    var voices = Module.blockfallAudio.voices;
    var playing = voices[voice];
    if (!playing) return;
    delete voices[voice];
    playing.source.onended = null;
    playing.source.stop();
    playing.gain.disconnect();
});
EM_JS(int, audio_playing, (int voice), {
    var playing = Module.blockfallAudio.voices[voice];
    return playing && !playing.ended ? 1 : 0;
});
EM_JS(void, audio_set_muted, (int voice, int muted), {
    var playing = Module.blockfallAudio.voices[voice];
    if (playing) playing.gain.gain.value = muted ? 0 : 1;
});
// The playback rate changes speed along with pitch: 2 sounds an octave higher and lasts half as
// long.
EM_JS(void, audio_set_pitch, (int voice, float pitch), {
    var playing = Module.blockfallAudio.voices[voice];
    if (playing) playing.source.playbackRate.value = pitch;
});
// Off, the voice finishes its current pass.
EM_JS(void, audio_set_loop, (int voice, int loop), {
    var playing = Module.blockfallAudio.voices[voice];
    if (playing) playing.source.loop = !!loop;
});
// Reached through a static method that needs no device, so unlike the voice functions it checks
// that a context exists.
EM_JS(void, audio_running, (int running), {
    var audio = Module.blockfallAudio;
    if (!audio) return;
    if (running) audio.context.resume(); else audio.context.suspend();
});
// clang-format on

int js_id(VoiceId voice) {
    // An id above INT_MAX turns negative, but the same way on every call, so it still finds its
    // JavaScript entry.
    return static_cast<int>(voice);
}

}  // namespace

std::unique_ptr<WebAudio> WebAudio::try_open() {
    if (audio_open() == 0) return nullptr;
    // The constructor is private, which make_unique could not reach.
    return std::unique_ptr<WebAudio>(new WebAudio());
}

WebAudio::~WebAudio() {
    audio_close();
}

const WebAudio::Buffer* WebAudio::buffer_for(const AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) {
        const Buffer& cached = it->second;
        // The address alone does not identify a clip, so the stamp must match too before the
        // cached buffer is used again.
        if (cached.made_from == ClipStamp::of(clip)) return &cached;
        // Another clip lives at this address now: the old one's voices and buffer must go.
        std::erase_if(voices_, [&](const auto& entry) {
            if (entry.second != &clip) return false;
            audio_stop(js_id(entry.first));
            return true;
        });
        // Both halves of the cache drop the buffer together. If the upload below then fails, the
        // clip has no entry and its next play tries again.
        audio_forget_buffer(cached.id);
        buffers_.erase(it);
    }

    const std::optional<std::vector<std::int16_t>> pcm = pcm16(clip);
    if (!pcm) return nullptr;
    const int id = next_buffer_++;
    if (audio_buffer(id, pcm->data(), static_cast<int>(pcm->size()), clip.sample_rate) == 0) {
        log::warning("audio: could not load clip '" + clip.name + "'");
        return nullptr;
    }
    return &(buffers_[&clip] = Buffer{id, ClipStamp::of(clip)});
}

VoiceId WebAudio::play(const AudioClip& clip, const PlayParams& params) {
    if (clip.samples.empty()) return 0;
    // This comes before the voice limit because replacing a stale buffer also removes the old
    // clip's voices, which can free places.
    const Buffer* buffer = buffer_for(clip);
    if (buffer == nullptr) return 0;
    // Voices that have ended since the last update() still count here.
    if (voices_.size() >= kMaxVoices) {
        if (!warned_full_) log::warning("audio: all voices are busy; sounds are being dropped");
        warned_full_ = true;
        return 0;
    }
    const VoiceId id = next_id_;
    // 0 is what play() returns for no voice, so the counter wraps from UINT32_MAX to 1.
    next_id_ = next_id_ == UINT32_MAX ? 1 : next_id_ + 1;
    audio_play(js_id(id), buffer->id, clamp_pitch(params.pitch), params.loop, params.muted);
    voices_.emplace(id, &clip);
    return id;
}

void WebAudio::stop(VoiceId voice) {
    if (voices_.erase(voice) != 0) audio_stop(js_id(voice));
}

bool WebAudio::is_playing(VoiceId voice) const {
    return voices_.contains(voice) && audio_playing(js_id(voice)) != 0;
}

void WebAudio::set_muted(VoiceId voice, bool muted) {
    if (voices_.contains(voice)) audio_set_muted(js_id(voice), muted);
}

void WebAudio::set_pitch(VoiceId voice, float pitch) {
    if (voices_.contains(voice)) audio_set_pitch(js_id(voice), clamp_pitch(pitch));
}

void WebAudio::set_loop(VoiceId voice, bool loop) {
    if (voices_.contains(voice)) audio_set_loop(js_id(voice), loop);
}

void WebAudio::update(float) {
    std::erase_if(voices_, [](const auto& entry) {
        if (audio_playing(js_id(entry.first)) != 0) return false;
        // Ended by itself, the voice still has its JavaScript entry and its gain connected to the
        // output; this releases both.
        audio_stop(js_id(entry.first));
        return true;
    });
}

void WebAudio::set_running(bool running) {
    audio_running(running);
}

std::unique_ptr<AudioDevice> open_audio() {
    if (auto audio = WebAudio::try_open()) return audio;
    return std::make_unique<NullAudio>();
}

}  // namespace platform::web
