#pragma once
// A clip: key frames for properties of an object and its descendants, and events at set times.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/draw/sprite.h"

namespace platform {

enum class AnimatedProperty {
    position_x,  // local position
    position_y,
    position_z,
    rotation,  // local, degrees
    scale_x,   // local
    scale_y,
    color_r,  // of the target's SpriteRenderer
    color_g,
    color_b,
    color_a,
    active,  // stepped: a value of 0.5 or more is active
};

struct Keyframe {
    float time = 0;  // seconds into the clip
    float value = 0;
};

struct PropertyTrack {
    std::string path{};  // "" is the animator's own object; "Arm/Hand" a descendant, by names
    AnimatedProperty property = AnimatedProperty::position_x;
    // In time order; linear between keys, held before the first and after the last.
    std::vector<Keyframe> keys{};
};

struct SpriteKeyframe {
    float time = 0;
    Sprite sprite{};
};

// Stepped: each key's sprite shows until the next key.
struct SpriteTrack {
    std::string path{};
    std::vector<SpriteKeyframe> keys{};  // in time order
};

// Calls the method of that name on every behaviour of the animator's object that has one.
struct AnimationEvent {
    float time = 0;
    std::string method{};
};

struct AnimationClip {
    std::string name{};
    float length = 1;   // seconds; 0 is a still pose
    bool loop = false;  // else the last frame holds
    std::vector<PropertyTrack> tracks{};
    std::vector<SpriteTrack> sprite_tracks{};
    std::vector<AnimationEvent> events{};  // in time order, 0..length
};

// A track's value at a time; nothing to sample in a track without keys.
float sample(const PropertyTrack& track, float time);
const Sprite& sample(const SpriteTrack& track, float time);
// The same, resuming the search for the time's keys where an earlier one stopped: `cursor` is 0, or
// what the last call with this track left at a time no later than this one.
float sample(const PropertyTrack& track, float time, std::size_t& cursor);
const Sprite& sample(const SpriteTrack& track, float time, std::size_t& cursor);

}  // namespace platform
