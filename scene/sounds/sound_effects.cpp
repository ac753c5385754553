/*
 * Describes the game's sound effects as layers of synthesised waves and turns those descriptions
 * into audio clips. Each effect has a function that returns its recipe as plain data;
 * sound_effect_recipes pairs the recipes with the names the game plays and shortens the layers
 * that fade to nothing. From a recipe, make_sound_effect renders the real clip and silent_stand_in
 * makes a silent one under the same name. The order of the recipe list matters, because
 * make_sound_effects keeps it and find_clip returns the first match among clips that share a name.
 */
#include "scene/sounds/sound_effects.h"

#include <cmath>
#include <string>

#include "platform/audio/synth.h"

namespace scene {
namespace {

using platform::Effect;
using platform::Envelope;
using platform::Layer;
using platform::Waveform;

// A hit that starts at once and dies away, with no held part.
constexpr Envelope strike(float decay, float release = 0.03f) {
    // The zero is the sustain level. It marks the layer as one that sound_effect_recipes may
    // shorten to attack + decay + release: strike(0.07f) gives 0.001 + 0.07 + 0.03 = 0.101 s.
    return {0.001f, decay, 0, release};
}

// A low sine falling in pitch: the weight under every impact.
Layer thump(float from, float to, float decay, float volume, float delay = 0) {
    // No duration is set here, so sound_effect_recipes fills it in as decay + 0.041 s: a decay of
    // 0.2 gives a layer of 0.241 s. An effect that uses a thump needs at least that much length
    // after the delay to let it die away.
    return {.wave = Waveform::sine,
            .freq = from,
            .freq_end = to,
            .envelope = strike(decay, 0.04f),
            .volume = volume,
            .delay = delay};
}

// The noise keeps a sustain of 0.1, so its length is left alone. The sine has none and is cut to
// 0.02 + 0.1 + 0.03 = 0.15 s, inside the effect's 0.17 s.
Effect begin_hit() {
    // The mallet cutting the air: a resonant sweep of noise with a faint rising tone inside it.
    return {.duration = 0.17f,
            .layers = {{.wave = Waveform::noise,
                        .envelope = {0.02f, 0.1f, 0.1f, 0.04f},
                        .lowpass = 1500,
                        .lowpass_end = 6500,
                        .highpass = 500,
                        .resonance = 1.6f},
                       {.wave = Waveform::sine,
                        .freq = 320,
                        .freq_end = 950,
                        .envelope = {0.02f, 0.1f, 0, 0.03f},
                        .volume = 0.12f}},
            .volume = 0.5f};
}

// The three layers start together and end one after another, which is what separates crack, knock
// and thud: the noise is over by 0.09 s, the triangle by 0.101 s and the thump by 0.241 s. The
// noise sets its own duration, so the later trimming passes it by.
Effect block_hit() {
    // Thud, knock and crack: the slab is solid, and it gives.
    return {.duration = 0.3f,
            .layers = {thump(160, 52, 0.2f, 1),
                       {.wave = Waveform::triangle,
                        .freq = 440,
                        .freq_end = 190,
                        .envelope = strike(0.07f),
                        .volume = 0.5f,
                        .lowpass = 2500},
                       {.wave = Waveform::noise,
                        .envelope = strike(0.045f, 0.02f),
                        .volume = 0.7f,
                        .duration = 0.09f,
                        .lowpass = 6000,
                        .lowpass_end = 1500,
                        .highpass = 700}},
            .volume = 0.85f};
}

Effect knife_hit() {
    // Steel on steel: inharmonic partials ringing down at different rates over a click.
    Effect e{.duration = 0.5f, .layers = {}, .volume = 0.7f};
    // Each row is frequency, decay and volume. The higher a partial, the sooner it fades and the
    // quieter it is. The frequencies are not whole multiples of the first (1990 / 1320 is about
    // 1.51), which makes the ring sound like metal and not like a musical note.
    const float partials[][3] = {
        {1320, 0.38f, 0.5f}, {1990, 0.26f, 0.35f}, {2950, 0.17f, 0.25f}, {4170, 0.1f, 0.15f}};
    // The 0.08 s release counts towards each partial's length. The longest takes 0.001 + 0.38 +
    // 0.08 = 0.461 s, so a longer decay there soon needs more than the effect's 0.5 s.
    for (const auto& p : partials)
        e.layers.push_back(
            {.wave = Waveform::sine, .freq = p[0], .envelope = strike(p[1], 0.08f), .volume = p[2]});
    e.layers.push_back({.wave = Waveform::noise,
                        .envelope = strike(0.025f, 0.01f),
                        .volume = 0.5f,
                        .duration = 0.05f,
                        .highpass = 3000});
    e.layers.push_back(thump(240, 110, 0.08f, 0.35f));
    return e;
}

// The wobbling tone waits 0.05 s so that the knock is heard first. Its sustain of 0.25 keeps it
// sounding after both thumps have gone, the longer of which lasts 0.241 s.
Effect stun() {
    // A dull, dead thunk (the mallet on something that will not move), then a wobbling tone sliding
    // down: seeing stars.
    return {.duration = 0.6f,
            .layers = {thump(120, 38, 0.2f, 1.0f),
                       thump(240, 150, 0.05f, 0.35f),
                       {.wave = Waveform::noise,
                        .envelope = strike(0.07f),
                        .volume = 0.35f,
                        .duration = 0.12f,
                        .lowpass = 420},
                       {.wave = Waveform::triangle,
                        .freq = 720,
                        .freq_end = 330,
                        .envelope = {0.01f, 0.35f, 0.25f, 0.12f},
                        .volume = 0.45f,
                        .delay = 0.05f,
                        .lowpass = 3000,
                        .vibrato_rate = 9,
                        .vibrato_depth = 1.2f}},
            .volume = 0.75f};
}

Effect ouch() {
    // A short voiced "oof": a buzzy tone through a resonant filter closing like a vowel, on a knock.
    return {.duration = 0.36f,
            .layers = {{.wave = Waveform::saw,
                        .freq = 470,
                        .freq_end = 270,
                        .envelope = {0.01f, 0.18f, 0.3f, 0.08f},
                        .volume = 0.6f,
                        .lowpass = 1900,
                        .lowpass_end = 800,
                        .resonance = 2.2f,
                        .vibrato_rate = 14,
                        .vibrato_depth = 0.6f},
                       {.wave = Waveform::square,
                        .duty = 0.3f,
                        .freq = 235,
                        .freq_end = 140,
                        .envelope = {0.01f, 0.16f, 0.2f, 0.08f},
                        .volume = 0.3f,
                        .lowpass = 1200},
                       thump(115, 60, 0.1f, 0.6f)},
            .volume = 0.75f};
}

Effect death() {
    // The sad trombone of a fall: four falling steps, the last one sagging, through a closing wah.
    const std::vector<float> steps{0, -1, -2, -3};
    // Both voices share the same steps and stay about an octave apart (392 and 196 at the start,
    // 345 and 172 at the end), so a change to one needs the same change in the other. The steps
    // begin at 0, 0.22, 0.44 and 0.66 s, which leaves the last one the longest.
    return {.duration = 1.15f,
            .layers = {{.wave = Waveform::square,
                        .freq = 392,
                        .freq_end = 345,
                        .envelope = {0.02f, 0.3f, 0.65f, 0.3f},
                        .volume = 0.55f,
                        .lowpass = 2400,
                        .lowpass_end = 450,
                        .resonance = 3,
                        .vibrato_rate = 5,
                        .vibrato_depth = 0.35f,
                        .arpeggio = steps,
                        .arpeggio_step = 0.22f},
                       {.wave = Waveform::triangle,
                        .freq = 196,
                        .freq_end = 172,
                        .envelope = {0.02f, 0.3f, 0.6f, 0.3f},
                        .volume = 0.5f,
                        .arpeggio = steps,
                        .arpeggio_step = 0.22f},
                       thump(140, 45, 0.2f, 0.7f)},
            .volume = 0.7f};
}

Effect drink_potion() {
    // Three gulps, then a sparkle rising through a major chord.
    Effect e{.duration = 0.62f, .layers = {}, .volume = 0.7f};
    // The gulps start at 0, 0.1 and 0.2 s and last 0.08 s, so a gap of 0.02 s keeps them apart.
    // Each sits 40 Hz above the one before: 260 to 620, 300 to 660, 340 to 700.
    for (int i = 0; i < 3; ++i)
        e.layers.push_back({.wave = Waveform::sine,
                            .freq = 260 + 40.0f * static_cast<float>(i),
                            .freq_end = 620 + 40.0f * static_cast<float>(i),
                            .envelope = {0.005f, 0.05f, 0, 0.02f},
                            .volume = 0.5f,
                            .delay = 0.1f * static_cast<float>(i),
                            .duration = 0.08f,
                            .lowpass = 1800});
    // Starts where the third gulp's slot ends. Trimmed to 0.305 s, it finishes at 0.605 s, just
    // inside the effect's 0.62 s; a longer decay or a later start would need a longer effect.
    e.layers.push_back({.wave = Waveform::triangle,
                        .freq = 1046.5f,
                        .envelope = {0.005f, 0.25f, 0, 0.05f},
                        .volume = 0.35f,
                        .delay = 0.3f,
                        .lowpass = 8000,
                        .arpeggio = {0, 4, 7, 12, 16},
                        .arpeggio_step = 0.045f});
    return e;
}

Effect combo() {
    // A bright two-step chime. Played at up to 1.9 times its pitch: the low-pass keeps it clear of folding.
    const std::vector<float> up{0, 12};
    // The step of 12 semitones doubles each frequency after 0.055 s, so the highest sine reaches
    // 3136 Hz, or about 5960 Hz at 1.9 times the pitch. The sines have no overtones; the triangle
    // does, and so it alone carries the low-pass.
    return {.duration = 0.32f,
            .layers = {{.wave = Waveform::sine,
                        .freq = 784,
                        .envelope = {0.003f, 0.24f, 0, 0.05f},
                        .arpeggio = up,
                        .arpeggio_step = 0.055f},
                       {.wave = Waveform::triangle,
                        .freq = 784,
                        .envelope = {0.003f, 0.16f, 0, 0.05f},
                        .volume = 0.35f,
                        .lowpass = 6000,
                        .arpeggio = up,
                        .arpeggio_step = 0.055f},
                       {.wave = Waveform::sine,
                        .freq = 1568,
                        .envelope = {0.003f, 0.1f, 0, 0.04f},
                        .volume = 0.25f,
                        .arpeggio = up,
                        .arpeggio_step = 0.055f}},
            .volume = 0.6f};
}

// The fanfare of a combo milestone, rank 1 (10) to 4 (99): more notes, longer and louder each rank. It
// plays at the combo's pitch, 1.5 at 10 and 1.9 from 25 on, so it is written low and kept clear of folding.
Effect combo_milestone(int rank) {
    // The offsets are semitones above the base note. The table is static, so it is built once and
    // the reference taken from it stays valid. Nothing checks the rank: it must be 1 to 4, since
    // rank - 1 is the index.
    static const std::vector<float> kRises[] = {
        {0, 4, 7}, {0, 4, 7, 12}, {0, 4, 7, 12, 16}, {0, 4, 7, 12, 16, 19, 24}};
    const std::vector<float>& notes = kRises[rank - 1];
    constexpr float kStep = 0.06f;
    // The time the rising notes take: 0.18 s for the three notes of rank 1, 0.42 s for the seven
    // of rank 4. The other timings follow from it, so adding a note to a row lengthens the whole
    // fanfare.
    const float run = kStep * static_cast<float>(notes.size());
    const float base = rank == 1 ? 349.2f : 330.0f;  // F4 times 1.5, E4 times 1.9: near C5 and A4 heard
    // The frequency of the last note in the rise. The offsets are floats, so the division keeps
    // its fraction: rank 1 ends 7 semitones up, at about 523 Hz, and rank 4 ends 24 up, at 330 * 4
    // = 1320 Hz.
    const float top = base * std::pow(2.0f, notes.back() / 12);
    // The triangle enters with the last note of the rise, at run - 0.06, and rings for 0.426 s. It
    // thus ends at run + 0.366, within the 0.45 s tail whatever the rank. The volume goes from 0.6
    // at rank 1 to 0.9 at rank 4.
    return {.duration = run + 0.45f,
            .layers = {{.wave = Waveform::square,
                        .duty = 0.25f,
                        .freq = base,
                        .envelope = {0.004f, 0.12f, 0.4f, 0.1f},
                        .volume = 0.35f,
                        .duration = run,
                        .lowpass = 3200,
                        .arpeggio = notes,
                        .arpeggio_step = kStep},
                       {.wave = Waveform::triangle,
                        .freq = top,
                        .envelope = {0.006f, 0.3f, 0, 0.12f},
                        .volume = 0.4f,
                        .delay = run - kStep,
                        .lowpass = 4000,
                        .vibrato_rate = 6,
                        .vibrato_depth = 0.3f},
                       thump(160, 70, 0.14f, 0.5f)},
            .volume = 0.5f + 0.1f * static_cast<float>(rank)};
}

Effect cookie_use() {
    // A crunch, then a power-up arpeggio.
    Effect e{.duration = 0.58f, .layers = {}, .volume = 0.7f};
    // Three separate bites at 0, 0.06 and 0.12 s, each 0.05 s long. The reduced bit depth roughens
    // the noise into a crunch.
    for (int i = 0; i < 3; ++i)
        e.layers.push_back({.wave = Waveform::noise,
                            .envelope = strike(0.03f, 0.015f),
                            .volume = 0.5f,
                            .delay = 0.06f * static_cast<float>(i),
                            .duration = 0.05f,
                            .lowpass = 3500,
                            .highpass = 600,
                            .crush_bits = 4});
    // Begins at 0.14 s, while the last bite is still sounding (it ends at 0.17 s), so the two
    // parts join without a gap. The fourth note starts at 0.14 + 3 * 0.06 = 0.32 s.
    e.layers.push_back({.wave = Waveform::square,
                        .duty = 0.25f,
                        .freq = 523.25f,
                        .envelope = {0.005f, 0.3f, 0.3f, 0.1f},
                        .volume = 0.45f,
                        .delay = 0.14f,
                        .lowpass = 5000,
                        .arpeggio = {0, 4, 7, 12},
                        .arpeggio_step = 0.06f});
    return e;
}

Effect warn_knife() {
    // Two quick alarm beeps.
    Effect e{.duration = 0.42f, .layers = {}, .volume = 0.55f};
    // Each beep is a square with a triangle an octave below it. Their sustain is 0.7, so
    // sound_effect_recipes will not shorten them; the duration of 0.13 s is what ends the first
    // beep and leaves 0.07 s of quiet before the second at 0.2 s.
    for (float delay : {0.0f, 0.2f}) {
        e.layers.push_back({.wave = Waveform::square,
                            .freq = 988,
                            .envelope = {0.004f, 0.05f, 0.7f, 0.03f},
                            .volume = 0.5f,
                            .delay = delay,
                            .duration = 0.13f,
                            .lowpass = 4000});
        e.layers.push_back({.wave = Waveform::triangle,
                            .freq = 494,
                            .envelope = {0.004f, 0.05f, 0.7f, 0.03f},
                            .volume = 0.4f,
                            .delay = delay,
                            .duration = 0.13f});
    }
    return e;
}

// The slow attack of 0.12 s makes the swell, against 0.02 s in begin_hit, while the low-pass opens
// from 800 to 5500 Hz. The faint sine falls as the knife passes and is trimmed to 0.38 s.
Effect whoose() {
    // A knife flying in: a longer, brighter whoosh that swells and passes.
    return {.duration = 0.42f,
            .layers = {{.wave = Waveform::noise,
                        .envelope = {0.12f, 0.2f, 0.15f, 0.1f},
                        .lowpass = 800,
                        .lowpass_end = 5500,
                        .highpass = 300,
                        .resonance = 2.5f},
                       {.wave = Waveform::sine,
                        .freq = 1100,
                        .freq_end = 600,
                        .envelope = {0.1f, 0.2f, 0, 0.08f},
                        .volume = 0.1f}},
            .volume = 0.55f};
}

Effect score_count() {
    // Played every frame of a count-up: very short and soft.
    return {
        .duration = 0.045f,
        .layers =
            {{.wave = Waveform::sine, .freq = 2200, .freq_end = 1800, .envelope = strike(0.025f, 0.01f)},
             {.wave = Waveform::triangle, .freq = 1100, .envelope = strike(0.02f, 0.01f), .volume = 0.3f}},
        .volume = 0.35f};
}

// The falling sine lasts 0.071 s. The noise is only the tick at the front, and its duration of
// 0.012 s just covers its envelope of 0.011 s.
Effect button_click() {
    return {
        .duration = 0.09f,
        .layers = {{.wave = Waveform::sine, .freq = 900, .freq_end = 420, .envelope = strike(0.05f, 0.02f)},
                   {.wave = Waveform::noise,
                    .envelope = strike(0.006f, 0.004f),
                    .volume = 0.3f,
                    .duration = 0.012f,
                    .highpass = 4000}},
        .volume = 0.6f};
}

// A bright rising arpeggio with a sparkle on top, for passing the best run: short, so it never covers
// the next strikes.
Effect best_run() {
    // The four steps take 4 * 0.07 = 0.28 s, and the sparkle enters at that moment on 1318.5 Hz,
    // the pitch of the last step. Its explicit duration makes it end with the effect, 0.28 + 0.34
    // = 0.62 s; the trimming would have given it 0.354 s.
    return {.duration = 0.62f,
            .layers = {{.wave = Waveform::square,
                        .duty = 0.25f,
                        .freq = 659.25f,
                        .envelope = {0.004f, 0.18f, 0.35f, 0.12f},
                        .volume = 0.4f,
                        .duration = 0.5f,
                        .lowpass = 5000,
                        .arpeggio = {0, 4, 7, 12},
                        .arpeggio_step = 0.07f},
                       {.wave = Waveform::triangle,
                        .freq = 1318.5f,
                        .envelope = {0.004f, 0.25f, 0, 0.1f},
                        .volume = 0.25f,
                        .delay = 0.28f,
                        .duration = 0.34f}},
            .volume = 0.6f};
}

}  // namespace

std::vector<EffectRecipe> sound_effect_recipes() {
    // Names are compared exactly, case and punctuation included, so they must stay as the game
    // plays them. The chime has to come before the fanfares: find_clip stops at the first "Combo",
    // and a fanfare placed earlier would be returned in its place.
    std::vector<EffectRecipe> recipes = {
        {"BeginHit", begin_hit()},
        {"BlockHit", block_hit()},
        {"KnifeHit", knife_hit()},
        {"Stun", stun()},
        {"Ouch!", ouch()},
        {"Mullet die", death()},
        {"DrinkPotion", drink_potion()},
        {"Combo", combo()},
        {"CookieUse", cookie_use()},
        {"Warn_Knife", warn_knife()},
        {"Whoose", whoose()},
        {"ScoreCount", score_count()},
        {"ButtonClick", button_click()},
        {"BestRun", best_run()},
        // The milestones' fanfares play under the combo's own name, after its every-step chime.
        {"Combo", combo_milestone(1)},
        {"Combo", combo_milestone(2)},
        {"Combo", combo_milestone(3)},
        {"Combo", combo_milestone(4)},
    };
    // Only layers with no sustain and no duration of their own are changed; a duration of 0 counts
    // as not set. The delay is left out of the sum because a layer's duration runs from its own
    // start. The effect's overall duration is not touched.
    for (EffectRecipe& recipe : recipes)
        // A voice with no held part ends once it has died away: rendering silence costs as much as sound.
        for (Layer& layer : recipe.effect.layers)
            if (layer.envelope.sustain == 0 && layer.duration == 0)
                layer.duration = layer.envelope.attack + layer.envelope.decay + layer.envelope.release;
    return recipes;
}

// Renders the whole effect in one call, so the full cost falls on the caller's frame. SoundBank
// therefore plans one effect a frame.
Clip make_sound_effect(const EffectRecipe& recipe) {
    return std::make_shared<const platform::AudioClip>(platform::synthesize(recipe.name, recipe.effect));
}

Clip silent_stand_in(const EffectRecipe& recipe) {
    platform::AudioClip clip{recipe.name, 44100, {}};
    clip.samples.resize(platform::effect_sample_count(recipe.effect, clip.sample_rate));
    return std::make_shared<const platform::AudioClip>(std::move(clip));
}

// Renders every effect before it returns, in recipe order. The result may hold several clips of
// one name, so a position in it tells them apart where a name cannot.
std::vector<Clip> make_sound_effects() {
    std::vector<Clip> clips;
    for (const EffectRecipe& recipe : sound_effect_recipes()) clips.push_back(make_sound_effect(recipe));
    return clips;
}

Clip find_clip(const std::vector<Clip>& clips, std::string_view name) {
    // Empty entries are skipped, so a list with clips still unset can be searched. The result
    // shares ownership with the list and stays valid after the list is gone.
    for (const Clip& clip : clips)
        if (clip && clip->name == name) return clip;
    return nullptr;
}

}  // namespace scene
