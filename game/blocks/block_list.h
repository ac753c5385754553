#pragma once
// One entry of the block catalogue: a data asset made with the scene and shared by reference.

#include <string>

#include "platform/object_template.h"

struct BlockList {
    std::string name;
    std::string discription;
    platform::ObjectTemplate BlockPrefab;  // the specimen; may be empty
};
