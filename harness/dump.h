#pragma once
// A snapshot of the run for scripts and tests: the score, the character's condition, the column still
// standing, the spike, and everything the store holds.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/blocks/i_block.h"
#include "game/persistence/save_system.h"

namespace platform {
class Object;
class Scene;
}  // namespace platform

namespace harness {

// The enumerator's own name ("Normal_right"); a value outside the twenty kinds in decimal.
std::string block_type_name(IBlock::BlockType type);

nlohmann::json dump_state(platform::Scene& scene);

// The dump's "screen": "advert", "shop", "catalogue", "result", "revive", "paused", "menu" or "run".
std::string current_screen(platform::Scene& scene);

// The dump's "controls": the live, usable buttons and switches a tap at their middle reaches now.
std::vector<const platform::Object*> reachable_controls(platform::Scene& scene);

}  // namespace harness
