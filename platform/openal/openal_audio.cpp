/*
 * Plays clips through OpenAL and hands back voice ids that callers use to stop, mute, loop or
 * repitch a sound. Starting a voice fetches or uploads the clip's buffer, takes a source from the
 * free list or makes a new one, and records the pair under a fresh id. Sources return to the free
 * list when a voice is stopped, when update finds it finished, or when its clip's buffer is
 * replaced. Update therefore has to be called regularly, or finished voices keep their sources
 * until the pool runs dry.
 */
#include "platform/openal/openal_audio.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/audio/null_audio.h"
#include "platform/log.h"

#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
// Emscripten is left out, and there, as on Windows, QuietStderr compiles to an object that does
// nothing.
#define BLOCKFALL_HAS_DUP2 1
#endif

namespace platform {
namespace {

// With no sound card, ALSA and OpenAL Soft each print a few lines to stderr before giving up.
// A machine without sound should simply be silent, so stderr is parked on /dev/null while the
// device opens.
class QuietStderr final {
  public:
    QuietStderr() {
#ifdef BLOCKFALL_HAS_DUP2
        // Text buffered before the switch still belongs on the real stderr, so it is flushed
        // first.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0) return;
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            // Descriptor 2 now holds its own reference to /dev/null, so the extra one can be
            // closed.
            close(null);
        }
#endif
    }
    ~QuietStderr() {
#ifdef BLOCKFALL_HAS_DUP2
        if (saved_ < 0) return;
        // Anything still buffered is pushed to /dev/null before the real stderr comes back.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    [[maybe_unused]] int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::try_open() {
    ALCdevice* device = nullptr;
    {
        // The inner scope ends right after the open call, so stderr is back before anything later
        // is printed.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (device == nullptr) return nullptr;

    // No attributes: the browser's OpenAL refuses a context for any it does not know (a mixing
    // period among them), and OpenAL Soft 1.19 takes its period from alsoft.conf whatever is asked.
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        log::warning("audio: the output device opened but would not start; sound is off");
        return nullptr;
    }
    return std::unique_ptr<OpenALAudio>(new OpenALAudio(device, context));
}

// The order matters: AL refuses to delete a buffer that a source still uses, so sources go first.
// The context is then made non-current before it is destroyed, and the device closes last.
OpenALAudio::~OpenALAudio() {
    for (ALuint source : sources_) alSourceStop(source);
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const auto& entry : buffers_) alDeleteBuffers(1, &entry.second.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

const OpenALAudio::Buffer* OpenALAudio::buffer_for(const AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) {
        const Buffer& cached = it->second;
        if (cached.made_from == ClipStamp::of(clip)) return &cached;
        // Another clip lives at this address now: the old one's voices and buffer must go.
        std::erase_if(voices_, [&](const auto& entry) {
            if (entry.second.clip != &clip) return false;
            release(entry.second.source);
            return true;
        });
        alDeleteBuffers(1, &cached.id);
        buffers_.erase(it);
    }

    const std::optional<std::vector<std::int16_t>> pcm = pcm16(clip);
    if (!pcm) return nullptr;

    // AL holds an error until it is read, so one left by an earlier call is cleared here.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() == AL_NO_ERROR)
        alBufferData(id, AL_FORMAT_MONO16, pcm->data(),
                     static_cast<ALsizei>(pcm->size() * sizeof(std::int16_t)), clip.sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        if (alIsBuffer(id)) alDeleteBuffers(1, &id);
        log::warning("audio: could not load clip '" + clip.name + "'");
        return nullptr;
    }
    return &(buffers_[&clip] = Buffer{id, ClipStamp::of(clip)});
}

// Reuses the most recently freed source before making a new one. On false the caller has no source
// to use.
bool OpenALAudio::take_source(ALuint& source) {
    if (!free_sources_.empty()) {
        source = free_sources_.back();
        free_sources_.pop_back();
        return true;
    }
    if (sources_.size() >= kMaxVoices) return false;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    // Relative at the listener's own position: every voice sounds centred and unattenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    sources_.push_back(source);
    return true;
}

// Stopping comes first because AL does not let a playing source change its buffer. The caller must
// drop the voice that held this source, or two voices could end up sharing it.
void OpenALAudio::release(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    free_sources_.push_back(source);
}

const OpenALAudio::Voice* OpenALAudio::find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// Returns 0 when nothing was started: an empty clip, a failed upload or no source left. Real ids
// start at 1.
VoiceId OpenALAudio::play(const AudioClip& clip, const PlayParams& params) {
    if (clip.samples.empty()) return 0;
    const Buffer* buffer = buffer_for(clip);
    if (buffer == nullptr) return 0;
    ALuint source = 0;
    if (!take_source(source)) {
        if (!warned_full_) log::warning("audio: all voices are busy; sounds are being dropped");
        // Logged once in the device's lifetime, not for each dropped sound.
        warned_full_ = true;
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->id));
    alSourcef(source, AL_PITCH, clamp_pitch(params.pitch));
    alSourcef(source, AL_GAIN, params.muted ? 0.0f : 1.0f);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);

    const VoiceId id = next_id_;
    // After 4294967295 the next id is 1, skipping the 0 that means no voice.
    next_id_ = next_id_ == UINT32_MAX ? 1 : next_id_ + 1;
    voices_.emplace(id, Voice{source, &clip});
    return id;
}

void OpenALAudio::stop(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    release(it->second.source);
    voices_.erase(it);
}

// Asks AL for the state, so a finished voice reads as not playing even before update removes it.
bool OpenALAudio::is_playing(VoiceId voice) const {
    const Voice* v = find(voice);
    if (v == nullptr) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Only the gain changes, so a muted voice keeps advancing and is heard again further along.
void OpenALAudio::set_muted(VoiceId voice, bool muted) {
    if (const Voice* v = find(voice)) alSourcef(v->source, AL_GAIN, muted ? 0.0f : 1.0f);
}

void OpenALAudio::set_pitch(VoiceId voice, float pitch) {
    if (const Voice* v = find(voice)) alSourcef(v->source, AL_PITCH, clamp_pitch(pitch));
}

void OpenALAudio::set_loop(VoiceId voice, bool loop) {
    if (const Voice* v = find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// Reclaims the sources of voices that ran to their end; a paused voice keeps its source. The
// elapsed time is not used.
void OpenALAudio::update(float) {
    std::erase_if(voices_, [this](const auto& entry) {
        ALint state = AL_STOPPED;
        alGetSourcei(entry.second.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED) return false;
        release(entry.second.source);
        return true;
    });
}

std::unique_ptr<AudioDevice> open_audio() {
    if (auto openal = OpenALAudio::try_open()) return openal;
    return std::make_unique<NullAudio>();
}

}  // namespace platform
