#pragma once
// A snapshot of the run for scripts and tests: the score, the character's condition, the column still
// standing, the spike, and everything the store holds.

#include <nlohmann/json.hpp>
#include <string>

#include "game/blocks/i_block.h"
#include "game/persistence/save_system.h"

namespace platform {
class Scene;
}

namespace harness {

// The enumerator's own name ("Normal_right"); a value outside the twenty kinds in decimal.
std::string block_type_name(IBlock::BlockType type);

nlohmann::json dump_state(platform::Scene& scene);

}  // namespace harness
