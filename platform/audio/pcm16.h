#pragma once
// A clip as the 16-bit samples both sound backends hand to their output, and what such a copy was
// made from.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// A clip found again at the same address with another stamp is another clip: its copy is made again.
struct ClipStamp {
    const float* data = nullptr;
    std::size_t size = 0;
    int sample_rate = 0;

    static ClipStamp of(const AudioClip& clip) {
        return {clip.samples.data(), clip.samples.size(), clip.sample_rate};
    }
    friend bool operator==(const ClipStamp&, const ClipStamp&) = default;
};

// nullopt, with a warning, for a clip too long for the outputs' int sizes.
std::optional<std::vector<std::int16_t>> pcm16(const AudioClip& clip);

}  // namespace platform
