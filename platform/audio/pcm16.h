#pragma once
// A clip as the 16-bit samples both sound backends hand to their output.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// nullopt, with a warning, for a clip too long for the outputs' int sizes.
std::optional<std::vector<std::int16_t>> pcm16(const AudioClip& clip);

}  // namespace platform
