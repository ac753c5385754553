#pragma once
// The physics layers of the scene and which of them meet.

#include <cstdint>

namespace platform {
class Scene;
}

namespace scene {

constexpr int kGroundLayer = 1;  // the blocks and the end of the column
constexpr int kPlayerLayer = 2;
constexpr int kSpikeLayer = 3;
constexpr int kKnifeLayer = 4;

constexpr std::uint32_t layer_bit(int layer) {
    return 1u << layer;
}

// Only the character's contacts matter: nothing else tests against the blocks, the spike or the knives.
void set_up_physics_layers(platform::Scene& scene);

}  // namespace scene
