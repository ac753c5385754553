#pragma once
// One row of the block catalogue: the entry's name and description, and a live specimen of its block
// that runs its own behaviour but takes part in no run.

#include <memory>

#include "game/blocks/block_list.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiText;
}

class BlockDisplay final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> blockname;
    platform::Handle<platform::UiText> Discription;
    platform::Handle<platform::Object> BlockParent;  // where the specimen goes in the row

    void setItem(std::shared_ptr<const BlockList> item);
    // The row's control: a practice column of the entry.
    void Practice();

    const BlockList* entry() const { return Block.get(); }
    // The specimen made by setItem, if any is still there.
    platform::Object* specimen() const;

  private:
    std::shared_ptr<const BlockList> Block;
    platform::Handle<platform::Object> Specimen;
};
