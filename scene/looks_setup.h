#pragma once
// The looks page, opened from the shop (Btn_Looks): the hero looks and the column themes, each a tile
// that buys or wears it (Look_<id>), the coins to spend, and Btn_LooksClose back to the shop.

#include <memory>

#include "game/economy/wardrobe.h"
#include "platform/object.h"
#include "scene/art/menu_art.h"
#include "scene/look_art.h"

namespace platform {
class Scene;
}

namespace scene {

// Btn_Looks goes into `slot` on the shop's card; the page lies over the shop, inside its `screen`.
Wardrobe& build_looks_page(platform::Scene& scene, platform::Object& slot, platform::Object& screen,
                           const MenuSprites& menu, std::shared_ptr<const LookArt> art);

}  // namespace scene
