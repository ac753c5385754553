/*
 * Writes the loop as lists of notes and hands them to the synthesizer. Each track function lays
 * its notes out in beats from the start of the loop, song() gathers the tracks with tempo, length
 * and volume, and the two public functions either render that song at once or package it for
 * rendering in slices. Bass and arpeggio read the same chord table, so a change there moves both,
 * while the melody is written out by hand and has to be changed to match.
 */
#include "scene/sounds/music.h"

#include <utility>
#include <vector>

#include "platform/audio/synth.h"

namespace scene {
namespace {

using platform::Layer;
using platform::Note;
using platform::Track;
using platform::Waveform;

// Eight bars of four beats make 32 beats, 16 seconds at 120 a minute.
constexpr float kBeatsPerBar = 4;
constexpr int kBars = 8;

// Two bars each: C, A minor, F, G. Bass roots, and the chord's three tones around middle C.
struct Chord {
    int root;
    int tones[3];
};
constexpr Chord kChords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};

// Whole-number division holds each chord for two bars: bars 0 and 1 give entry 0, bars 6 and 7
// give entry 3, and the modulo would start over at bar 8.
const Chord& chord_of_bar(int bar) {
    return kChords[(bar / 2) % 4];
}

Track bass() {
    Track t{.instrument = {.wave = Waveform::square,
                           .envelope = {0.005f, 0.12f, 0.55f, 0.05f},
                           .lowpass = 700,
                           .resonance = 1.2f},
            .volume = 0.55f,
            .notes = {}};
    // Root and octave bouncing on the eighths, the fifth on the off-beat of two and four.
    const int steps[8] = {0, 12, 7, 12, 0, 12, 7, 12};
    // In bar 2, for example, the chord root is 45, so step 3 plays 45 + 12 = 57 at beat 8 + 1.5 =
    // 9.5.
    for (int bar = 0; bar < kBars; ++bar)
        for (int i = 0; i < 8; ++i)
            t.notes.push_back({.midi = chord_of_bar(bar).root + steps[i],
                               .beat = static_cast<float>(bar) * kBeatsPerBar + 0.5f * static_cast<float>(i),
                               .beats = 0.32f,
                               .velocity = i % 2 == 0 ? 1.0f : 0.75f});
    return t;
}

Track melody() {
    Track t{.instrument = {.wave = Waveform::square,
                           .duty = 0.25f,
                           .envelope = {0.01f, 0.2f, 0.55f, 0.12f},
                           .lowpass = 3500,
                           .vibrato_rate = 5.5f,
                           .vibrato_depth = 0.15f},
            .volume = 0.42f,
            .notes = {}};
    // {midi, beats}; 0 rests.
    const std::pair<int, float> line[] = {
        {76, 1},    {79, 0.5f}, {76, 0.5f}, {72, 1},    {74, 1},           // C
        {76, 1.5f}, {74, 0.5f}, {72, 1},    {67, 1},                       //
        {69, 1},    {72, 0.5f}, {76, 0.5f}, {81, 1},    {79, 1},           // Am
        {76, 1.5f}, {74, 0.5f}, {72, 1},    {76, 1},                       //
        {77, 1},    {81, 0.5f}, {77, 0.5f}, {72, 1},    {77, 1},           // F
        {76, 1},    {74, 0.5f}, {72, 0.5f}, {69, 2},                       //
        {67, 0.5f}, {71, 0.5f}, {74, 0.5f}, {79, 0.5f}, {77, 1}, {74, 1},  // G
        {71, 1},    {74, 0.5f}, {79, 0.5f}, {79, 1},    {0, 1},            //
    };
    // Where the next note starts. The lengths in the line add up to four beats a row, 32 in all; a
    // changed length shifts everything after it against the chords.
    float beat = 0;
    for (const auto& [midi, beats] : line) {
        // A rest adds no note but still moves the beat on. Notes sound for nine tenths of their
        // length, which leaves a gap between two of the same pitch, as with the 79s in the last
        // row.
        if (midi != 0) t.notes.push_back({.midi = midi, .beat = beat, .beats = beats * 0.9f, .velocity = 1});
        beat += beats;
    }
    return t;
}

Track arpeggio() {
    Track t{
        .instrument = {.wave = Waveform::triangle, .envelope = {0.003f, 0.12f, 0, 0.05f}, .lowpass = 4000},
        .volume = 0.22f,
        .notes = {}};
    // Indexes into the chord's tones, up and back down: over the first chord 60, 64, 67, 64, twice
    // a bar.
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar)
        for (int i = 0; i < 8; ++i)
            t.notes.push_back({.midi = chord_of_bar(bar).tones[order[i]],
                               .beat = static_cast<float>(bar) * kBeatsPerBar + 0.5f * static_cast<float>(i),
                               .beats = 0.24f,
                               .velocity = i == 0 ? 1.0f : 0.7f});
    return t;
}

// A drum on the given beats of every bar.
Track drum(Layer sound, float volume, int midi, std::vector<float> beats_in_bar) {
    Track t{.instrument = std::move(sound), .volume = volume, .notes = {}};
    // Beats 0, 2 and 2.5 in bar 3 land on 12, 14 and 14.5.
    for (int bar = 0; bar < kBars; ++bar)
        for (float b : beats_in_bar)
            t.notes.push_back(
                {.midi = midi, .beat = static_cast<float>(bar) * kBeatsPerBar + b, .beats = 0.1f});
    return t;
}

platform::Song song() {
    return platform::Song{
        .bpm = 120,
        .beats = kBars * kBeatsPerBar,
        .tracks = {bass(), melody(), arpeggio(),
                   drum({.wave = Waveform::sine,
                         .freq = 130.8f,
                         .freq_end = 45,
                         .envelope = {0.001f, 0.12f, 0, 0.04f}},
                        0.9f, 48, {0, 2, 2.5f}),
                   drum({.wave = Waveform::noise,
                         .envelope = {0.001f, 0.09f, 0, 0.05f},
                         .lowpass = 6000,
                         .highpass = 900},
                        0.4f, 60, {1, 3}),
                   drum({.wave = Waveform::noise, .envelope = {0.001f, 0.025f, 0, 0.015f}, .highpass = 7000},
                        0.16f, 60, {0.5f, 1.5f, 2.5f, 3.5f})},
        .volume = 0.6f,
    };
}

}  // namespace

std::shared_ptr<const platform::AudioClip> make_music() {
    return std::make_shared<const platform::AudioClip>(
        platform::render_music("Music", song(), kMusicSampleRate));
}

// Name, song and rate have to stay the same as in make_music, so that both ways give the same
// loop.
platform::MusicRender music_render() {
    return {"Music", song(), kMusicSampleRate};
}

}  // namespace scene
