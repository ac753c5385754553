/*
 * Checks the sound synthesiser by measuring the samples it returns, since there are no reference
 * recordings to compare with. Pitch is measured by counting sign changes, loudness by the highest
 * absolute sample, and repeatability by exact equality of the sample vectors. The first group
 * covers single effects built from layers, the second covers looped songs built from tracks of
 * notes, including songs rendered a slice at a time. Bad input is run under a log capture, so that
 * both the resulting clip and the warning are checked.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/log.h"

namespace platform {
namespace {

// Sign changes between samples [from, to) seconds: two per period of a plain tone.
int crossings(const AudioClip& clip, float from, float to) {
    // Times become sample indices, and the end is clamped to the clip, so a window reaching past
    // it is allowed. Zero counts as positive, so pure silence gives no crossings.
    const auto first = static_cast<std::size_t>(from * clip.sample_rate);
    const auto last = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sample_rate));
    int count = 0;
    for (std::size_t i = first + 1; i < last; ++i)
        if ((clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f)) ++count;
    return count;
}

// Largest absolute sample, or 0 for an empty clip, which lets the bad-song test use it on clips
// without samples.
float peak(const AudioClip& clip) {
    float p = 0.0f;
    for (float s : clip.samples) p = std::max(p, std::fabs(s));
    return p;
}

// A plain layer for tests to adjust. Its envelope rises in 5 ms, holds full level and fades in 10
// ms, so nearly the whole clip is steady enough to measure.
Layer tone(Waveform wave, float freq) {
    Layer layer;
    layer.wave = wave;
    layer.freq = freq;
    layer.envelope = {0.005f, 0.0f, 1.0f, 0.01f};
    return layer;
}

// Wraps one layer in an effect and leaves the volume at its default.
Effect single(Layer layer, float duration) {
    Effect effect;
    effect.duration = duration;
    effect.layers = {std::move(layer)};
    return effect;
}

struct EffectCase {
    const char* name;
    Effect effect;
    // Cases that leave the rate out get 44100. The chime and the buzz set their own.
    int sample_rate = 44100;
};

// Effects of the kinds the game makes, with the awkward corners: layers that start late, run past
// the end, a release longer than the layer, full-scale square waves summed, two sample rates.
std::vector<EffectCase> effect_cases() {
    std::vector<EffectCase> cases;

    Layer whoosh = tone(Waveform::noise, 0);
    whoosh.lowpass = 400;
    whoosh.lowpass_end = 6000;
    whoosh.envelope = {0.05f, 0.1f, 0.3f, 0.1f};
    cases.push_back({"whoosh", single(whoosh, 0.25f)});

    Layer thump = tone(Waveform::sine, 160);
    thump.freq_end = 50;
    thump.envelope = {0.001f, 0.15f, 0.0f, 0.05f};
    Layer crack = tone(Waveform::pink_noise, 0);
    crack.highpass = 2000;
    // Ends a quarter of the way into the 0.2 s effect, so the thump finishes alone.
    crack.duration = 0.05f;
    cases.push_back({"impact", Effect{0.2f, {thump, crack}, 0.9f}});

    Layer square_a = tone(Waveform::square, 523);
    Layer square_b = tone(Waveform::square, 784);
    square_b.delay = 0.07f;
    // Starts at 0.07 s and would run for 5 s, but the clip must still stop at 0.35 s.
    square_b.duration = 5.0f;
    square_b.crush_bits = 4;
    cases.push_back({"coin", Effect{0.35f, {square_a, square_b}, 0.8f}});

    Layer chime = tone(Waveform::triangle, 1046);
    chime.arpeggio = {0, 4, 7, 12};
    chime.vibrato_rate = 6;
    chime.vibrato_depth = 0.2f;
    // The fade is longer than the 0.6 s effect, so it cannot finish, yet the clip must still end
    // in silence.
    chime.envelope.release = 2.0f;
    cases.push_back({"chime", single(chime, 0.6f), 22050});

    Layer saw = tone(Waveform::saw, 110);
    saw.duty = 0.1f;
    saw.lowpass = 3000;
    saw.resonance = 4;
    cases.push_back({"buzz", single(saw, 0.8f), 48000});

    Layer tick = tone(Waveform::square, 2000);
    tick.duty = 0.2f;
    // With no attack and no release the envelope offers no ramp. The edge test still demands a
    // soft start and end, so the synthesiser has to provide them itself.
    tick.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    cases.push_back({"click", single(tick, 0.01f)});
    return cases;
}

TEST(SynthEffect, ClipLastsExactlyTheRequestedDuration) {
    for (const auto& c : effect_cases()) {
        SCOPED_TRACE(c.name);
        const AudioClip clip = synthesize(c.name, c.effect, c.sample_rate);
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(clip.sample_rate, c.sample_rate);
        EXPECT_EQ(clip.samples.size(),
                  static_cast<std::size_t>(std::lround(c.effect.duration * c.sample_rate)));
        // Rounding to a whole number of samples can move the length by at most half a sample.
        EXPECT_NEAR(clip.length(), c.effect.duration, 0.5f / c.sample_rate);
    }
}

TEST(SynthEffect, MixPeaksAtTheEffectVolumeWithoutClipping) {
    for (const auto& c : effect_cases()) {
        SCOPED_TRACE(c.name);
        const AudioClip clip = synthesize(c.name, c.effect, c.sample_rate);
        // Whatever the layers add up to, the mix is scaled to the effect's volume. The impact, for
        // example, must peak at 0.9, neither lower nor cut off at the top.
        EXPECT_NEAR(peak(clip), c.effect.volume, 1e-4f);
    }
}

TEST(SynthEffect, StartsAndEndsInSilenceWithoutAJump) {
    constexpr std::size_t kEdge = 8;
    for (const auto& c : effect_cases()) {
        SCOPED_TRACE(c.name);
        // Binding a reference to a member of the temporary clip keeps the whole clip alive for the
        // rest of the loop body.
        const auto& s = synthesize(c.name, c.effect, c.sample_rate).samples;
        // More than 16 samples keep the two edges apart and the indices counted back from the end
        // in range.
        ASSERT_GT(s.size(), 2 * kEdge);
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        // Compares the seven neighbouring pairs at each end. A step of 0.05 or more there would be
        // heard as a click.
        for (std::size_t i = 1; i < kEdge; ++i) {
            EXPECT_LT(std::fabs(s[i] - s[i - 1]), 0.05f) << "at start, sample " << i;
            EXPECT_LT(std::fabs(s[s.size() - i] - s[s.size() - 1 - i]), 0.05f) << "at end, sample " << i;
        }
    }
}

TEST(SynthEffect, EveryWaveformSoundsAtItsFrequency) {
    struct Case {
        Waveform wave;
        int sample_rate;
    };
    for (const Case c :
         {Case{Waveform::sine, 44100}, Case{Waveform::triangle, 44100}, Case{Waveform::square, 44100},
          Case{Waveform::saw, 44100}, Case{Waveform::sine, 22050}, Case{Waveform::square, 22050}}) {
        SCOPED_TRACE(testing::Message()
                     << "waveform " << static_cast<int>(c.wave) << " at " << c.sample_rate);
        const AudioClip clip = synthesize("tone", single(tone(c.wave, 880), 1.0f), c.sample_rate);
        // One second at 880 Hz has about 1760 sign changes, and two per period bring that back to
        // 880. The tolerance allows for the partial period and the faded edges.
        EXPECT_NEAR(crossings(clip, 0, 1) / 2.0, 880.0, 2.0);
    }
}

TEST(SynthEffect, PitchSlidesExponentiallyFromStartToEndFrequency) {
    Layer slide = tone(Waveform::sine, 300);
    // Two octaves up in one second, so the frequency at time t is 300 * 4^t.
    slide.freq_end = 1200;
    const AudioClip clip = synthesize("slide", single(slide, 1.0f));
    // Periods in [a, b] of an exponential sweep 300 * 4^t: 300 (4^b - 4^a) / ln 4.
    const auto periods = [](float a, float b) {
        return 300.0 * (std::pow(4.0, b) - std::pow(4.0, a)) / std::log(4.0);
    };
    // The formula gives about 89.6 periods for the first quarter and 253.5 for the last. A linear
    // slide would give about 103 and 272, outside both tolerances.
    EXPECT_NEAR(crossings(clip, 0.0f, 0.25f) / 2.0, periods(0.0f, 0.25f), 3.0);
    EXPECT_NEAR(crossings(clip, 0.75f, 1.0f) / 2.0, periods(0.75f, 1.0f), 6.0);
}

TEST(SynthEffect, ArpeggioStepsThroughItsOffsetsAndHoldsTheLast) {
    Layer arp = tone(Waveform::sine, 400);
    arp.arpeggio = {0, 12, 7};
    // Three steps of 0.25 s cover only the first 0.75 s of the clip, which leaves the last quarter
    // to show that the final offset is held.
    arp.arpeggio_step = 0.25f;
    const AudioClip clip = synthesize("arp", single(arp, 1.0f));
    // Each window lasts 0.25 s with two crossings per period, so dividing by 0.5 gives hertz: 200
    // crossings mean 400 Hz. The offsets are semitones, so 12 doubles the pitch and 7 gives about
    // 599 Hz.
    EXPECT_NEAR(crossings(clip, 0.0f, 0.25f) / 0.5, 400.0, 8.0);
    EXPECT_NEAR(crossings(clip, 0.25f, 0.5f) / 0.5, 800.0, 8.0);
    EXPECT_NEAR(crossings(clip, 0.5f, 0.75f) / 0.5, 400.0 * std::exp2(7.0 / 12.0), 8.0);
    EXPECT_NEAR(crossings(clip, 0.75f, 1.0f) / 0.5, 400.0 * std::exp2(7.0 / 12.0), 8.0);
}

TEST(SynthEffect, FiltersShapeTheNoise) {
    // Returns the crossings per second of filtered noise within a window. Noise has no pitch, but
    // this rate falls when high frequencies are removed and rises when low ones are. Passing 0
    // leaves a filter out.
    const auto noise_rate = [](float lowpass, float lowpass_end, float highpass, float from, float to) {
        Layer layer = tone(Waveform::noise, 0);
        layer.lowpass = lowpass;
        layer.lowpass_end = lowpass_end;
        layer.highpass = highpass;
        return crossings(synthesize("noise", single(layer, 1.0f)), from, to) / (to - from);
    };
    const float white = noise_rate(0, 0, 0, 0, 1);
    // Independent samples change sign about half the time, which at 44100 Hz means some 22050
    // crossings a second. The limit sits a little below that.
    EXPECT_GT(white, 20000.0f);
    EXPECT_LT(noise_rate(500, 0, 0, 0, 1), white / 10);
    EXPECT_GT(noise_rate(0, 0, 8000, 0, 1), white);
    // A sweep up from 300 Hz to 6 kHz opens the filter: far more crossings late than early.
    EXPECT_GT(noise_rate(300, 6000, 0, 0.75f, 1), 5 * noise_rate(300, 6000, 0, 0, 0.25f));
}

TEST(SynthEffect, BitCrushLeavesOnlyTheQuantisedLevels) {
    Layer layer = tone(Waveform::sine, 220);
    layer.crush_bits = 2;
    const AudioClip clip = synthesize("crushed", single(layer, 0.5f));
    // While the envelope holds at full level, 2 bits leave -1, -0.5, 0, 0.5 and 1 of the peak.
    std::set<float> levels(clip.samples.begin() + 4410, clip.samples.begin() + 17640);
    EXPECT_LE(levels.size(), 5u);

    // The same tone without crushing is the control: it shows that the few levels above come from
    // the crusher and not from the tone.
    layer.crush_bits = 0;
    const AudioClip smooth = synthesize("smooth", single(layer, 0.5f));
    EXPECT_GT(std::set<float>(smooth.samples.begin() + 4410, smooth.samples.begin() + 17640).size(), 100u);
}

TEST(SynthEffect, SameParametersGiveIdenticalSamples) {
    for (const auto& c : effect_cases()) {
        SCOPED_TRACE(c.name);
        // The two clips have different names, so noise must not be seeded from the name any more
        // than from the clock or from earlier calls.
        EXPECT_EQ(synthesize("a", c.effect, c.sample_rate).samples,
                  synthesize("b", c.effect, c.sample_rate).samples);
    }
}

TEST(SynthEffect, NoiseLayersOfOneEffectDiffer) {
    Layer noise = tone(Waveform::noise, 0);
    // Both layers have the same parameters, so their noise can differ only if it also depends on
    // the layer's place in the effect.
    Effect effect{0.2f, {noise, noise}, 0.8f};
    Layer other = noise;
    other.volume = 0.0f;  // leaves the first layer alone in the mix
    const AudioClip both = synthesize("both", effect);
    const AudioClip one = synthesize("one", Effect{0.2f, {noise, other}, 0.8f});
    // Identical noise in both layers would sum to exactly the single layer once normalised.
    EXPECT_NE(both.samples, one.samples);
}

TEST(SynthEffect, BadTimingsWarnAndGiveAnEmptyClip) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float duration;
        int sample_rate;
    };
    // Covers a zero, negative, undefined and absurdly long duration, then a zero and a negative
    // rate. A billion seconds would need about 44 trillion samples, so it has to be refused before
    // memory is reserved.
    for (const Case c : {Case{0.0f, 44100}, Case{-1.0f, 44100}, Case{nan, 44100}, Case{1e9f, 44100},
                         Case{0.2f, 0}, Case{0.2f, -44100}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.sample_rate);
        log::Capture log;
        const AudioClip clip =
            synthesize("bad", single(tone(Waveform::sine, 440), c.duration), c.sample_rate);
        EXPECT_TRUE(clip.samples.empty());
        // Exactly one warning per bad call, and it must quote the clip's name so that the sound
        // can be found.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, log::Level::warning);
        EXPECT_NE(log.lines()[0].text.find("'bad'"), std::string::npos);
    }
}

TEST(SynthEffect, ParameterThatIsNotANumberGivesSilenceOfTheRightLength) {
    Layer layer = tone(Waveform::sine, std::numeric_limits<float>::quiet_NaN());
    log::Capture log;
    const AudioClip clip = synthesize("nan", single(layer, 0.1f));
    // The duration is valid, so the clip keeps its 0.1 s, which is 4410 samples. Only the sound is
    // replaced by zeros, and no NaN may reach the mix.
    EXPECT_EQ(clip.samples.size(), 4410u);
    EXPECT_EQ(peak(clip), 0.0f);
    EXPECT_TRUE(log.contains("synth: 'nan': a parameter is not a number; the clip is silent"));
}

// Builds a song with one track and one note at volume 0.7. The instrument's own frequency is left
// at 0 because the note supplies the pitch. Passing 0 beats means that no loop length is given.
Song one_note_song(Note note, float beats, float bpm = 120) {
    Track track;
    track.instrument = tone(Waveform::sine, 0);
    track.notes = {note};
    return Song{bpm, beats, {track}, 0.7f};
}

TEST(SynthMusic, LoopLastsItsBeatsAtTheTempo) {
    struct Case {
        float bpm;
        float beats;
        Note last;
        float expected_seconds;
    };
    // Length is beats * 60 / bpm: 16 beats at 120 last 8 s, and 6 beats at 150 last 2.4 s. In that
    // third case the note runs on to beat 9.5, which must not lengthen the loop. In the last, the
    // note ends at 5.5, rounded up to 8 beats, or 4 s.
    for (const Case c : {Case{120, 16, {60, 0, 1, 1}, 8.0f}, Case{90, 12, {60, 3, 1, 1}, 8.0f},
                         Case{150, 6, {60, 5.5f, 4, 1}, 2.4f},
                         // No length given: the last note ends in beat 6, so two bars.
                         Case{120, 0, {60, 4.5f, 1, 1}, 4.0f}}) {
        SCOPED_TRACE(testing::Message() << c.beats << " beats at " << c.bpm);
        const AudioClip clip = render_music("song", one_note_song(c.last, c.beats, c.bpm));
        EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(c.expected_seconds * 44100)));
        EXPECT_LE(peak(clip), 0.7f + 1e-4f);
    }
}

TEST(SynthMusic, NotePlaysAtItsMidiPitch) {
    // At 60 bpm a beat is one second, so the note fills the 4 s loop. Note 69 is the A at 440 Hz,
    // and 81 is twelve semitones higher, so its frequency is double.
    const AudioClip a4 = render_music("a4", one_note_song({69, 0, 4, 1}, 4, 60));
    const AudioClip a5 = render_music("a5", one_note_song({81, 0, 4, 1}, 4, 60));
    // The window of 3 s stays away from the attack and release at the loop's ends. Two crossings
    // per period over 3 s give the divisor 6.
    EXPECT_NEAR(crossings(a4, 0.5f, 3.5f) / 6.0, 440.0, 2.0);
    EXPECT_NEAR(crossings(a5, 0.5f, 3.5f) / 6.0, 880.0, 2.0);
}

TEST(SynthMusic, NoteRingingPastTheEndWrapsToTheStart) {
    // Held from beat 15 to beat 17 of a 16-beat loop: its second half sounds at the top.
    const AudioClip clip = render_music("wrap", one_note_song({69, 15, 2, 1}, 16));
    const auto& s = clip.samples;
    const float rms_top = [&] {
        double sum = 0;
        // A beat is 22050 samples at this tempo, so these 11025 samples are the first half of the
        // wrapped beat. A sine peaking at 0.7 has an RMS near 0.49, well above the limit of 0.3.
        for (std::size_t i = 0; i < 11025; ++i) sum += s[i] * s[i];
        return static_cast<float>(std::sqrt(sum / 11025));
    }();
    EXPECT_GT(rms_top, 0.3f);
    // Sample 44100 is beat 2, after the wrapped tail has faded, and 300000 comes before the note
    // begins at 330750. Nothing may sound in between.
    EXPECT_EQ(*std::max_element(s.begin() + 44100, s.begin() + 300000), 0.0f);

    // Seamless: across the seam the wave moves no more than between any two neighbouring samples.
    float steepest = 0.0f;
    // This loop covers neighbours inside the clip only. The last and first samples meet when the
    // clip repeats, and they are compared below with one percent to spare.
    for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), steepest * 1.01f);
}

TEST(SynthMusic, SameSongGivesIdenticalSamples) {
    Track drums;
    drums.instrument = tone(Waveform::noise, 0);
    drums.instrument.highpass = 6000;
    drums.instrument.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
    // Sixteen short hits, half a beat apart, fill the eight beats. Together with the square bass
    // they cover noise and pitched notes in one mix.
    for (int i = 0; i < 16; ++i) drums.notes.push_back({60, i * 0.5f, 0.1f, 0.8f});
    Track bass;
    bass.instrument = tone(Waveform::square, 0);
    bass.notes = {{36, 0, 2, 1}, {43, 2, 2, 1}, {41, 4, 2, 1}, {43, 6, 2, 1}};
    const Song song{120, 8, {drums, bass}, 0.7f};
    EXPECT_EQ(render_music("a", song).samples, render_music("b", song).samples);
}

TEST(SynthMusic, RenderedInSlicesGivesTheSameClipAsAtOnce) {
    Track drums;
    drums.instrument = tone(Waveform::noise, 0);
    drums.instrument.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
    for (int i = 0; i < 8; ++i) drums.notes.push_back({60, i * 0.5f, 0.1f, 0.8f});
    drums.notes.push_back({60, 1, 0, 1});  // no length: skipped, with its warning, in either way
    // A track without notes sits between two that have some, so moving on to the next track must
    // cope with finding nothing there.
    Track empty;
    Track bass;
    bass.instrument = tone(Waveform::square, 0);
    // The second note ends at beat 4.5 of a 4-beat loop, so wrapping is also covered when the work
    // is cut into slices.
    bass.notes = {{36, 0, 2, 1}, {43, 2, 2.5f, 1}};
    const Song song{120, 4, {drums, empty, bass}, 0.7f};
    AudioClip whole;
    std::vector<std::string> whole_warnings;
    {
        // The inner block ends this capture before each case below opens its own, so the warnings
        // of the two ways of rendering are kept apart.
        platform::log::Capture log;
        whole = render_music("Music", song);
        whole_warnings = log.texts();
    }
    ASSERT_EQ(whole_warnings.size(), 1u);
    struct Case {
        std::size_t voice_samples;  // a slice's share
        int slices;                 // 0: any number
    };
    // A sample a slice is one sounding note a slice (the skipped one costs nothing); then a few notes
    // a slice; then all at once.
    for (const Case c : {Case{1, 10}, Case{20000, 0}, Case{60000, 0}, Case{std::size_t{1} << 30, 1}}) {
        const std::size_t slice = c.voice_samples;
        SCOPED_TRACE(slice);
        platform::log::Capture log;
        MusicRender render("Music", song);
        // Eight hits, the hit without length and two bass notes make 11. The skipped note counts
        // as work left, although it will make no sound.
        EXPECT_EQ(render.notes_left(), 11u);
        // Starts at 1 because the call that finishes the song returns true and never enters the
        // loop body. With a share of one sample, the ten sounding notes therefore give ten slices.
        int slices = 1;
        std::size_t left = render.notes_left();
        while (!render.render(slice)) {
            EXPECT_TRUE(render.take().samples.empty()) << "nothing to take before the end";
            // Progress has to be made even when the share is smaller than a single note, or this
            // loop would never end.
            EXPECT_LT(render.notes_left(), left) << "every slice renders a note at least";
            left = render.notes_left();
            ++slices;
        }
        if (c.slices != 0) {
            EXPECT_EQ(slices, c.slices);
        }
        const AudioClip clip = render.take();
        EXPECT_EQ(clip.name, "Music");
        // Exact equality means the slice size may affect neither the noise nor the order in which
        // notes are added, since float sums depend on their order.
        EXPECT_EQ(clip.samples, whole.samples);
        // Compares the texts as well as their number, so a slice boundary must not repeat or drop
        // the warning about the skipped note.
        EXPECT_EQ(log.texts(), whole_warnings);
    }
}

TEST(SynthMusic, BadSongsWarn) {
    struct Case {
        const char* what;
        Song song;
        std::size_t samples;
    };
    const Song no_tempo = one_note_song({60, 0, 1, 1}, 4, 0);
    // With 0 beats given and the notes removed below, nothing is left from which a length could be
    // worked out, so the clip is empty.
    Song no_notes = one_note_song({60, 0, 1, 1}, 0);
    no_notes.tracks[0].notes.clear();
    // Here the song itself is sound: 4 beats at 120 bpm are 2 s, or 88200 samples. Its only note
    // has no length, so the clip has its full length but stays silent.
    const Song bad_note = one_note_song({60, 0, 0, 1}, 4);
    for (const auto& c : {Case{"no tempo", no_tempo, 0}, Case{"no notes", no_notes, 0},
                          Case{"note without length", bad_note, 88200}}) {
        SCOPED_TRACE(c.what);
        log::Capture log;
        const AudioClip clip = render_music("bad", c.song);
        EXPECT_EQ(clip.samples.size(), c.samples);
        EXPECT_EQ(peak(clip), 0.0f);
        // One fault gives one warning, whether the result is an empty clip or a silent one.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, log::Level::warning);
    }
}

}  // namespace
}  // namespace platform
