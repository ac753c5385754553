#include "platform/audio/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math.h"

namespace platform {
namespace {

// Filter cutoffs are retuned once per block: a tan() per sample would cost more than the voice.
constexpr int kControlBlock = 16;

// xorshift32: tiny and the same on every toolchain, unlike the standard library's engines.
class Noise final {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x6d2b79f5u) {}

    float white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

    // About -3 dB per octave from three leaky integrators in parallel; the gain brings its
    // loudness in line with white noise.
    float pink() {
        const float w = white();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.2f;
    }

  private:
    std::uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// Trapezoidal state-variable filter: unlike a direct-form biquad it stays stable and quiet
// while its cutoff sweeps.
class Svf final {
  public:
    void tune(float cutoff, float q, float sample_rate) {
        const float g = std::tan(kPi * cutoff / sample_rate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float low(float v0) {
        step(v0);
        return v2_;
    }
    float high(float v0) {
        step(v0);
        return v0 - k_ * v1_ - v2_;
    }

  private:
    void step(float v0) {
        const float v3 = v0 - ic2_;
        v1_ = a1_ * ic1_ + a2_ * v3;
        v2_ = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1_ - ic1_;
        ic2_ = 2.0f * v2_ - ic2_;
    }
    float k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0, v1_ = 0, v2_ = 0;
};

// Exponential from `from` towards `to` as u goes 0..1; to <= 0 means no sweep.
struct Sweep {
    float start_octaves = 0;
    float span_octaves = 0;
    Sweep(float from, float to)
        : start_octaves(std::log2(from)), span_octaves(to > 0 ? std::log2(to / from) : 0.0f) {}
    float at(float u) const { return std::exp2(start_octaves + span_octaves * u); }
};

// Softens the naive waveform's jump at phase t (dt = phase step) so square and saw alias little.
float poly_blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float wrap01(float x) {
    return x - std::floor(x);
}

struct Shape {
    float attack, decay, sustain;
    // The level before the release, t seconds after the start.
    float held(float t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (t >= decay) return sustain;
        const float x = 1.0f - t / decay;
        return sustain + (1.0f - sustain) * x * x * x;
    }
};

}  // namespace

void render_voice(const Layer& layer, const VoiceTiming& timing, std::uint32_t seed, int sample_rate,
                  std::vector<float>& out) {
    const float fs = static_cast<float>(sample_rate);
    const float gate = std::max(timing.gate, 0.0f);
    const float release = std::max(timing.release, kMinRamp);
    const float total = gate + release;
    if (!std::isfinite(total)) {
        out.clear();
        return;
    }
    const auto count = static_cast<std::size_t>(std::lround(total * fs));
    out.assign(count, 0.0f);
    if (count == 0) return;

    const float top = 0.45f * fs;  // highest frequency an oscillator or cutoff may reach
    const Shape shape{std::max(layer.envelope.attack, kMinRamp), std::max(layer.envelope.decay, 0.0f),
                      std::clamp(layer.envelope.sustain, 0.0f, 1.0f)};
    // The release starts from wherever the envelope is at the gate, possibly mid-attack.
    const float release_from = shape.held(gate);

    const float freq = std::clamp(timing.freq, 1.0f, top);
    const float slide_to = layer.freq_end > 0 && layer.freq > 0 ? freq * (layer.freq_end / layer.freq) : 0.0f;
    const Sweep pitch(freq, slide_to);
    const bool has_lowpass = layer.lowpass > 0;
    const bool has_highpass = layer.highpass > 0;
    const Sweep lowpass(has_lowpass ? layer.lowpass : 1.0f, layer.lowpass_end);
    const Sweep highpass(has_highpass ? layer.highpass : 1.0f, layer.highpass_end);
    const float q = std::max(layer.resonance, 0.1f);
    const float arp_step = std::max(layer.arpeggio_step, 0.001f);
    const float vib_octaves = layer.vibrato_depth / 12.0f;
    const float vib_omega = 2.0f * kPi * layer.vibrato_rate;
    const float duty = std::clamp(layer.duty, 0.01f, 0.99f);
    const int bits = std::min(layer.crush_bits, 16);
    const float crush_levels = bits > 0 ? std::exp2(static_cast<float>(bits - 1)) : 0.0f;

    Noise noise(seed);
    Svf lp, hp;
    float phase = 0.0f;
    float last_octaves = std::numeric_limits<float>::quiet_NaN();
    float dt = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / fs;
        const float u = t / total;

        if (i % kControlBlock == 0) {
            if (has_lowpass) lp.tune(std::clamp(lowpass.at(u), 10.0f, top), q, fs);
            if (has_highpass) hp.tune(std::clamp(highpass.at(u), 10.0f, top), q, fs);
        }

        float octaves = pitch.start_octaves + pitch.span_octaves * u;
        if (!layer.arpeggio.empty()) {
            const auto step = std::min(static_cast<std::size_t>(t / arp_step), layer.arpeggio.size() - 1);
            octaves += layer.arpeggio[step] / 12.0f;
        }
        if (vib_octaves != 0.0f) octaves += vib_octaves * std::sin(vib_omega * t);
        // Most notes hold their pitch: the exp2 is the loop's dearest step, so it is skipped when it would
        // give the same step again.
        if (octaves != last_octaves) {
            last_octaves = octaves;
            dt = std::min(std::exp2(octaves), top) / fs;
        }

        float s = 0.0f;
        switch (layer.wave) {
            case Waveform::sine:
                s = std::sin(2.0f * kPi * phase);
                break;
            case Waveform::triangle:
                s = 1.0f - 4.0f * std::fabs(wrap01(phase + 0.25f) - 0.5f);
                break;
            case Waveform::square:
                // Less the mean, so that a narrow duty does not push the mix off centre.
                s = (phase < duty ? 1.0f : -1.0f) + poly_blep(phase, dt) -
                    poly_blep(wrap01(phase - duty), dt) - (2.0f * duty - 1.0f);
                break;
            case Waveform::saw:
                s = 2.0f * phase - 1.0f - poly_blep(phase, dt);
                break;
            case Waveform::noise:
                s = noise.white();
                break;
            case Waveform::pink_noise:
                s = noise.pink();
                break;
        }
        phase = wrap01(phase + dt);

        if (crush_levels > 0) s = std::round(s * crush_levels) / crush_levels;
        if (has_lowpass) s = lp.low(s);
        if (has_highpass) s = hp.high(s);

        float level;
        if (t < gate) {
            level = shape.held(t);
        } else {
            const float x = 1.0f - (t - gate) / release;
            level = release_from * x * x;
        }
        out[i] = s * level;
    }
}

}  // namespace platform
