#pragma once
// Builds the block catalogue once, the first time it is shown: one row per entry, in order.

#include <memory>
#include <vector>

#include "game/blocks/block_list.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/object_template.h"

class BlockDetail_Generator final : public platform::Behaviour {
  public:
    std::vector<std::shared_ptr<const BlockList>> BlockInfo;  // in display order
    platform::ObjectTemplate BlockPrefab;                     // one row; its root carries a BlockDisplay
    platform::Handle<platform::Object> BlockContainer;        // the list's content

  protected:
    void on_start() override;
};
