#pragma once
// The column: one template per kind, the four difficulties' mixes of them, the palette, the
// blocks' parent, the marker where the next block goes, and the end of the column below its last block.

#include <memory>
#include <vector>

#include "game/blocks/block_controller.h"
#include "game/blocks/i_block.h"
#include "game/persistence/save_system.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "scene/art/block_art.h"

namespace platform {
class Scene;
}

namespace scene {

// Blocks made per run, the first ones included (the controller's own limit).
constexpr int kColumnLength = static_cast<int>(BlockController::kMaxBlocks);
// Enough blocks under the character to fill the screen below it.
constexpr int kFirstBlocks = 20;

// The kinds a difficulty draws from; a kind listed twice comes twice as often. Easy is mostly normal
// blocks with a few reverse and tap ones; each level up brings more of the other kinds, until
// impossible draws every kind alike.
std::vector<IBlock::BlockType> difficulty_mix(Save_system::DifficultyLevel level);

// The taps a tap block asks for, from min up to but not including max_exclusive.
struct TapCounts {
    int min = 1;
    int max_exclusive = 5;
};
// Few taps on the gentle levels, more on the hard ones.
TapCounts tap_counts(Save_system::DifficultyLevel level);

platform::ObjectTemplate block_template(IBlock::BlockType kind, std::shared_ptr<const BlockArt> art,
                                        TapCounts counts = {});

// A level's templates, one per entry of its mix.
std::vector<platform::ObjectTemplate> level_templates(Save_system::DifficultyLevel level,
                                                      const std::shared_ptr<const BlockArt>& art);

struct Column {
    BlockController* controller = nullptr;
    platform::Object* ending_point = nullptr;
};

// The controller starts disabled: the run's start enables it. `top` is where the first block's middle goes.
Column build_column(platform::Scene& scene, std::shared_ptr<const BlockArt> art, float top);

}  // namespace scene
