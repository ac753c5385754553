/*
 * Renders effects and music by calling render_voice() for each layer or note and adding the result
 * to a buffer whose length is fixed beforehand. synthesize() mixes the layers, then checks for
 * non-finite samples, scales to the peak and fades the edges, in that order. MusicRender checks
 * the song in its constructor and spreads the notes over render() calls, keeping its place in
 * track_ and note_. Its scaling waits for the last note, since the peak is not known earlier.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/audio/synth_voice.h"
#include "platform/log.h"
#include "platform/math.h"

namespace platform {
namespace {

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
// These limits also bound the buffers: 60 s at 192000 Hz is 11,520,000 samples.
constexpr float kMaxEffectSeconds = 60.0f;
constexpr float kMaxLoopSeconds = 600.0f;
// Long enough to hide a step at the clip's ends, short enough not to blunt a hit.
constexpr float kEdgeFadeSeconds = 0.003f;

bool positive(float x) {
    return std::isfinite(x) && x > 0.0f;
}
// NaN and infinities become 0 as well as negative values.
float non_negative(float x) {
    return std::isfinite(x) ? std::max(x, 0.0f) : 0.0f;
}

void warn(std::string_view clip, std::string_view problem) {
    log::warning("synth: '" + std::string(clip) + "': " + std::string(problem));
}

bool check_sample_rate(const AudioClip& clip) {
    if (clip.sample_rate >= kMinSampleRate && clip.sample_rate <= kMaxSampleRate) return true;
    warn(clip.name, "sample rate " + std::to_string(clip.sample_rate) + " is outside 8000..192000 Hz");
    return false;
}

// Different noise for every layer and note, the same on every run.
std::uint32_t seed_for(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// A parameter that is not a number poisons the whole mix; say so rather than play garbage.
bool check_finite(AudioClip& clip) {
    if (std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); }))
        return true;
    warn(clip.name, "a parameter is not a number; the clip is silent");
    std::fill(clip.samples.begin(), clip.samples.end(), 0.0f);
    return false;
}

// Brings the loudest sample to the volume: a peak of 2 with volume 0.8 gives a scale of 0.4.
// Silence returns early, which avoids dividing by 0. The samples must be finite, so check_finite()
// runs first.
void normalise(std::vector<float>& samples, float volume) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    const float scale = std::clamp(non_negative(volume), 0.0f, 1.0f) / peak;
    for (float& s : samples) s *= scale;
}

void fade_edges(std::vector<float>& samples, int sample_rate) {
    const std::size_t n = samples.size();
    // At 44100 Hz this is 132 samples. Half the clip is the limit, so the two ramps do not overlap
    // in a very short one.
    const std::size_t fade = std::min(static_cast<std::size_t>(kEdgeFadeSeconds * sample_rate), n / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(fade));
        samples[i] *= g;
        samples[n - 1 - i] *= g;
    }
}

// A length that is set comes back unchecked, and the constructor rejects a bad one. Otherwise the
// last note's end is rounded up to a multiple of 4: an end at beat 13 gives 16. Without usable
// notes the result is 0, which the constructor also rejects.
float loop_beats(const Song& song) {
    if (song.beats != 0.0f) return song.beats;
    float end = 0.0f;
    for (const auto& track : song.tracks)
        for (const auto& note : track.notes)
            if (std::isfinite(note.beat) && std::isfinite(note.beats))
                end = std::max(end, note.beat + note.beats);
    return std::ceil(end / 4.0f) * 4.0f;
}

bool effect_timing_ok(const Effect& effect) {
    return positive(effect.duration) && effect.duration <= kMaxEffectSeconds;
}

// Shared by synthesize() and effect_sample_count(), so the predicted length and the real one round
// alike.
std::size_t effect_samples(float duration, int sample_rate) {
    return static_cast<std::size_t>(std::lround(duration * static_cast<float>(sample_rate)));
}

}  // namespace

float midi_to_hz(float midi) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz.
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

std::size_t effect_sample_count(const Effect& effect, int sample_rate) {
    if (sample_rate < kMinSampleRate || sample_rate > kMaxSampleRate || !effect_timing_ok(effect)) return 0;
    return effect_samples(effect.duration, sample_rate);
}

AudioClip synthesize(std::string name, const Effect& effect, int sample_rate) {
    AudioClip clip{std::move(name), sample_rate, {}};
    if (!check_sample_rate(clip)) return clip;
    const float duration = effect.duration;
    if (!effect_timing_ok(effect)) {
        warn(clip.name, "duration must be more than 0 and at most 60 s");
        return clip;
    }
    const std::size_t count = effect_samples(duration, sample_rate);
    clip.samples.assign(count, 0.0f);

    std::vector<float> voice;
    for (std::size_t i = 0; i < effect.layers.size(); ++i) {
        const Layer& layer = effect.layers[i];
        const float delay = non_negative(layer.delay);
        // A layer that would start at or after the end is left out, which also keeps room above 0.
        if (delay >= duration) continue;
        const float room = duration - delay;
        const float span = positive(layer.duration) ? std::min(layer.duration, room) : room;
        // A release longer than the layer still lets the attack finish first.
        const float attack = std::min(std::max(non_negative(layer.envelope.attack), kMinRamp), span / 2);
        // The gate is the time before the release, which gets the rest of the span. With a span of
        // 0.2 s, an attack of 0.05 and a release of 0.5, the gate is 0.05 and the release shrinks
        // to 0.15.
        const float gate = std::max(span - std::max(non_negative(layer.envelope.release), kMinRamp), attack);
        render_voice(layer, {layer.freq, gate, span - gate}, seed_for(1, static_cast<std::uint32_t>(i)),
                     sample_rate, voice);

        const auto offset = static_cast<std::size_t>(std::lround(delay * static_cast<float>(sample_rate)));
        // Delay and voice length are rounded separately, so their sum may pass the clip's end; the
        // excess is cut.
        const std::size_t end = std::min(count, offset + voice.size());
        for (std::size_t j = offset; j < end; ++j) clip.samples[j] += voice[j - offset] * layer.volume;
    }

    if (!check_finite(clip)) return clip;
    normalise(clip.samples, effect.volume);
    fade_edges(clip.samples, sample_rate);
    return clip;
}

// state_ starts as done, so each early return leaves a finished render with an empty clip.
// Rendering begins once the tempo, loop length and sample count have passed.
MusicRender::MusicRender(std::string name, Song song, int sample_rate)
    : song_(std::move(song)), clip_{std::move(name), sample_rate, {}} {
    if (!check_sample_rate(clip_)) return;
    if (!positive(song_.bpm)) {
        warn(clip_.name, "tempo must be more than 0 bpm");
        return;
    }
    beats_ = loop_beats(song_);
    // At 120 bpm a beat lasts 0.5 s, so a loop of 16 beats is 8 s, or 352,800 samples at 44100 Hz.
    seconds_per_beat_ = 60.0f / song_.bpm;
    if (!positive(beats_) || beats_ * seconds_per_beat_ > kMaxLoopSeconds) {
        warn(clip_.name, song_.beats == 0.0f ? "has no notes to take the loop length from"
                                             : "loop length must be more than 0 and at most 600 s");
        return;
    }
    const float loop_seconds = beats_ * seconds_per_beat_;
    const auto count = static_cast<std::size_t>(std::lround(loop_seconds * static_cast<float>(sample_rate)));
    if (count == 0) return;
    clip_.samples.assign(count, 0.0f);
    state_ = State::rendering;
    for (const Track& track : song_.tracks) notes_left_ += track.notes.size();
}

bool MusicRender::render(std::size_t voice_samples) {
    const std::size_t count = clip_.samples.size();
    std::size_t rendered = 0;
    bool first = true;
    // The budget is tested between notes, so the last voice may overshoot it, and a budget of 0
    // still takes one note.
    while (state_ == State::rendering && (first || rendered < voice_samples) &&
           track_ < song_.tracks.size()) {
        const Track& track = song_.tracks[track_];
        if (note_ >= track.notes.size()) {
            ++track_;
            note_ = 0;
            continue;
        }
        first = false;
        // The note is counted off before it is checked, so a skipped one still brings notes_left_
        // towards 0 and the render can finish.
        const std::size_t k = note_++;
        --notes_left_;
        const Layer& instrument = track.instrument;
        // A note may be held no longer than the loop, or it would drown its own next start.
        const float loop_seconds = beats_ * seconds_per_beat_;
        const float release =
            std::min(std::max(non_negative(instrument.envelope.release), kMinRamp), loop_seconds);
        const Note& note = track.notes[k];
        if (!std::isfinite(note.beat) || !positive(note.beats)) {
            warn(clip_.name, "note " + std::to_string(k) + " of track " + std::to_string(track_) +
                                 " has no start or length; skipped");
            continue;
        }
        const float gate = std::min(note.beats, beats_) * seconds_per_beat_;
        // Track numbers are shifted by 2 because effects use 1 as the first seed value.
        render_voice(instrument, {midi_to_hz(static_cast<float>(note.midi)), gate, release},
                     seed_for(static_cast<std::uint32_t>(track_) + 2, static_cast<std::uint32_t>(k)),
                     clip_.sample_rate, voice_);
        rendered += voice_.size();

        const float gain = track.volume * instrument.volume * note.velocity;
        // fmod keeps the sign, so a negative beat needs the loop length added: in a loop of 16,
        // beat -1 becomes 15 and beat 17 becomes 1.
        const float at = std::fmod(note.beat, beats_);
        const float start_seconds = (at < 0.0f ? at + beats_ : at) * seconds_per_beat_;
        // Rounding can put a start near the loop's end exactly at count; the remainder takes it
        // back to 0.
        std::size_t j =
            static_cast<std::size_t>(std::lround(start_seconds * static_cast<float>(clip_.sample_rate))) %
            count;
        for (float sample : voice_) {
            clip_.samples[j] += sample * gain;
            if (++j == count) j = 0;
        }
    }
    // Tests the note count rather than track_, so the call that renders the last note also
    // finishes the clip. The edges are not faded, as that would leave a dip where the loop joins.
    if (state_ == State::rendering && notes_left_ == 0) {
        if (check_finite(clip_)) normalise(clip_.samples, song_.volume);
        state_ = State::done;
        voice_ = {};
    }
    return done();
}

bool MusicRender::done() const {
    return state_ != State::rendering;
}

AudioClip MusicRender::take() {
    if (!done()) return {clip_.name, clip_.sample_rate, {}};
    AudioClip clip = std::move(clip_);
    // Restores the name and rate after the move, so a second take gives an empty clip that is
    // still labelled. sample_count() is 0 from here on.
    clip_ = {clip.name, clip.sample_rate, {}};
    return clip;
}

AudioClip render_music(std::string name, const Song& song, int sample_rate) {
    MusicRender render(std::move(name), song, sample_rate);
    // With the largest possible budget, one call works through the whole song.
    render.render(std::numeric_limits<std::size_t>::max());
    return render.take();
}

}  // namespace platform
