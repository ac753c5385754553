#pragma once
// The block catalogue over the main menu: a scrolling list with one row per block kind, simple kinds
// first, each with its name, how a new player breaks it, and a live specimen drawn inside the row.

#include <memory>
#include <vector>

#include "game/blocks/block_list.h"
#include "game/flow/menu_screen.h"
#include "platform/object.h"
#include "scene/art/block_art.h"
#include "scene/art/item_art.h"
#include "scene/art/menu_art.h"

namespace platform {
class Scene;
}

namespace scene {

// The entries, in the catalogue's order: every kind, each with its specimen.
std::vector<std::shared_ptr<const BlockList>> catalogue_entries(std::shared_ptr<const BlockArt> art);

// Btn_Catalogue goes into `slot` of the main menu; the screen sits over everything made before it.
MenuScreen& build_catalogue(platform::Scene& scene, platform::Object& slot,
                            std::shared_ptr<const BlockArt> art, const MenuSprites& menu,
                            const ItemSprites& items);

}  // namespace scene
