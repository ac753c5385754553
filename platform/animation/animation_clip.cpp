#include "platform/animation/animation_clip.h"

namespace platform {

// A key at or before an earlier time is at or before a later one too, whatever the keys' order: the
// search goes on from where that one stopped and finds what a search from the first key would.

float sample(const PropertyTrack& track, float time, std::size_t& cursor) {
    const std::vector<Keyframe>& keys = track.keys;
    if (keys.empty()) return 0;
    std::size_t& next = cursor;  // the keys before it are at or before `time`
    while (next < keys.size() && keys[next].time <= time) ++next;
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const Keyframe& a = keys[next - 1];
    if (track.property == AnimatedProperty::active) return a.value;
    const Keyframe& b = keys[next];
    return lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

const Sprite& sample(const SpriteTrack& track, float time, std::size_t& cursor) {
    static const Sprite none;
    if (track.keys.empty()) return none;
    std::size_t& current = cursor;  // the keys after the first up to it are at or before `time`
    while (current + 1 < track.keys.size() && track.keys[current + 1].time <= time) ++current;
    return track.keys[current].sprite;
}

float sample(const PropertyTrack& track, float time) {
    std::size_t from_first = 0;
    return sample(track, time, from_first);
}

const Sprite& sample(const SpriteTrack& track, float time) {
    std::size_t from_first = 0;
    return sample(track, time, from_first);
}

}  // namespace platform
