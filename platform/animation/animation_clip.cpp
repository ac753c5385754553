/*
 * Looks up a track's value or sprite at a time by finding the last key at or before it; of keys
 * sharing a time, the later one wins.
 */
#include "platform/animation/animation_clip.h"

namespace platform {

float sample(const PropertyTrack& track, float time) {
    const std::vector<Keyframe>& keys = track.keys;
    if (keys.empty()) return 0;
    // Linear scans: tracks hold a handful of keys.
    std::size_t next = 0;
    while (next < keys.size() && keys[next].time <= time) ++next;
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const Keyframe& a = keys[next - 1];
    if (track.property == AnimatedProperty::active) return a.value;
    const Keyframe& b = keys[next];
    // Here a.time <= time < b.time, so the divisor is above zero. Keys of 10 at 1 s and 20 at 3 s
    // give 12.5 at 1.5 s.
    return lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

const Sprite& sample(const SpriteTrack& track, float time) {
    static const Sprite none;
    if (track.keys.empty()) return none;
    std::size_t current = 0;
    while (current + 1 < track.keys.size() && track.keys[current + 1].time <= time) ++current;
    return track.keys[current].sprite;
}

}  // namespace platform
