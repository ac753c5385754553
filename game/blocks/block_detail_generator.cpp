/*
 * Copies the row template into the container for each catalogue entry and fills it through
 * BlockDisplay::setItem, doing nothing without a container or template.
 */
#include "game/blocks/block_detail_generator.h"

#include "game/blocks/block_display.h"
#include "platform/scene.h"

void BlockDetail_Generator::on_start() {
    platform::Object* container = BlockContainer.get();
    if (!container || !BlockPrefab) return;
    for (const auto& entry : BlockInfo) {
        platform::Object& row = scene().instantiate(BlockPrefab, *container);
        if (BlockDisplay* display = row.get<BlockDisplay>()) display->setItem(entry);
    }
}
