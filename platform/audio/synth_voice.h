#pragma once
// One synthesiser voice rendered to a buffer: the building block of effects and music notes.

#include <cstdint>
#include <vector>

#include "platform/audio/synth.h"

namespace platform {

// The voice holds for `gate` seconds, then releases over `release` seconds; slides and sweeps
// span both.
struct VoiceTiming {
    float freq = 440.0f;   // Hz, replaces the layer's own start frequency
    float gate = 0.0f;     // s
    float release = 0.0f;  // s
};

// Shortest attack and release: a step any quicker is heard as a click.
constexpr float kMinRamp = 0.002f;

// Replaces `out` with the voice's samples, unscaled by the layer's volume.
void render_voice(const Layer& layer, const VoiceTiming& timing, std::uint32_t seed, int sample_rate,
                  std::vector<float>& out);

}  // namespace platform
