#pragma once
// One entry of the block catalogue: a data asset made with the scene and shared by reference.

#include <string>
#include <vector>

#include "game/blocks/i_block.h"
#include "platform/object_template.h"

struct BlockList {
    std::string name;
    std::string discription;
    platform::ObjectTemplate BlockPrefab;  // the specimen; may be empty
    // A practice column of the entry: the kinds it shows and the column's templates of them (none: the
    // entry cannot be practised). The row's control is named `control`.
    std::vector<IBlock::BlockType> kinds{};
    std::vector<platform::ObjectTemplate> PracticeBlock{};
    std::string control{};
};
