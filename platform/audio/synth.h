#pragma once
// Sound effects and the music loop, synthesised at start-up from a few parameters each.
// Portable and deterministic (noise comes from a fixed seed), so every backend gets the same
// samples and lengths. A clip meant to be played pitched up should keep its content below
// sample_rate / 2 / pitch (a low-pass does it), or the player's resampler folds it back as hiss.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

enum class Waveform { sine, triangle, square, saw, noise, pink_noise };

// Rises over the attack, falls to the sustain level over the decay, holds, and finally releases
// to silence. Attack and release are never shorter than a couple of milliseconds, so nothing clicks.
struct Envelope {
    float attack = 0.005f;  // s
    float decay = 0.1f;     // s
    float sustain = 0.6f;   // level held after the decay, 0..1
    float release = 0.08f;  // s
};

// One voice: an oscillator, then the filters, then the envelope.
struct Layer {
    Waveform wave = Waveform::sine;
    float duty = 0.5f;      // square: fraction of each period spent high
    float freq = 440.0f;    // Hz at the start; noise ignores it (shape noise with the filters)
    float freq_end = 0.0f;  // Hz at the end, reached by an exponential slide; 0 = no slide
    Envelope envelope;
    float volume = 1.0f;    // relative to the other layers of the effect
    float delay = 0.0f;     // s after the start of the effect
    float duration = 0.0f;  // s including the release; 0 = until the effect ends

    float lowpass = 0.0f;      // cutoff in Hz; 0 = off
    float lowpass_end = 0.0f;  // cutoff at the end, exponential sweep; 0 = fixed
    float highpass = 0.0f;     // cutoff in Hz; 0 = off
    float highpass_end = 0.0f;
    float resonance = 0.707f;  // filter Q: 0.707 is flat, higher rings at the cutoff

    float vibrato_rate = 0.0f;   // Hz
    float vibrato_depth = 0.0f;  // semitones either way

    // Pitch offsets in semitones, taken in turn every arpeggio_step seconds; the last one holds.
    // {0, 12} is a jump up an octave.
    std::vector<float> arpeggio{};
    float arpeggio_step = 0.06f;  // s

    int crush_bits = 0;  // quantise the oscillator to this many bits (2..16); 0 = off
};

// Layers mixed and scaled so that the loudest sample sits at `volume`, with a short fade at both ends.
struct Effect {
    float duration = 0.3f;  // s: the clip's exact length
    std::vector<Layer> layers;
    float volume = 0.8f;  // peak level, 0..1
};

struct Note {
    int midi = 60;          // MIDI note number: 69 is A4 (440 Hz), 60 is middle C
    float beat = 0.0f;      // start, in beats from the top of the loop
    float beats = 1.0f;     // held length in beats; the release rings on after it
    float velocity = 1.0f;  // 0..1
};

// The instrument's freq is replaced by each note's pitch (a slide keeps its freq_end / freq ratio);
// its delay and duration are not used.
struct Track {
    Layer instrument;
    float volume = 1.0f;  // relative to the other tracks
    std::vector<Note> notes;
};

// Rendered as a seamless loop: whatever rings past the end is wrapped to the start.
struct Song {
    float bpm = 120.0f;
    float beats = 0.0f;  // loop length; 0 = up to the end of the last note, rounded up to bars of 4
    std::vector<Track> tracks;
    float volume = 0.7f;  // peak level, 0..1
};

float midi_to_hz(float midi);

// Bad timings (not positive, not finite, absurdly long) log one warning and give an empty clip.
AudioClip synthesize(std::string name, const Effect& effect, int sample_rate = 44100);
// The length in samples synthesize gives the effect, without synthesising it: 0 for bad timings.
std::size_t effect_sample_count(const Effect& effect, int sample_rate = 44100);
AudioClip render_music(std::string name, const Song& song, int sample_rate = 44100);

// The same render a few notes at a time, for a frame to take its share: a long loop need not hold up
// the first frames. The finished clip is sample for sample the one render_music makes.
class MusicRender {
  public:
    MusicRender(std::string name, Song song, int sample_rate = 44100);

    // Renders more notes, at least one, until their voices come to `voice_samples` samples (the
    // work is about proportional to them); true once the clip is finished (at once for a bad song).
    bool render(std::size_t voice_samples);
    bool done() const;
    std::size_t notes_left() const { return notes_left_; }
    // The finished clip's length in samples, known from the start.
    std::size_t sample_count() const { return clip_.samples.size(); }
    // The finished clip; its samples are empty before done(), and after the first take.
    AudioClip take();

  private:
    enum class State { rendering, done };
    Song song_;
    AudioClip clip_;
    State state_ = State::done;
    float beats_ = 0;
    float seconds_per_beat_ = 0;
    std::size_t track_ = 0, note_ = 0, notes_left_ = 0;
    std::vector<float> voice_;
};

}  // namespace platform
