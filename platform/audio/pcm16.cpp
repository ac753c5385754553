/*
 * Converts a clip's float samples to 16-bit integers in one pass.
 */
#include "platform/audio/pcm16.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/log.h"

namespace platform {

std::optional<std::vector<std::int16_t>> pcm16(const AudioClip& clip) {
    // Half of INT_MAX, so the size in bytes, two per sample, still fits an int.
    if (clip.samples.size() > static_cast<std::size_t>(INT_MAX / 2)) {
        log::warning("audio: clip '" + clip.name + "' is too long to play");
        return std::nullopt;
    }
    std::vector<std::int16_t> pcm(clip.samples.size());
    // Clamped before scaling: 1.5 gives 32767 instead of overflowing.
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

}  // namespace platform
