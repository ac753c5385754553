#pragma once
// The item shop over the main menu: one row per item kind in ItemName order, each with its icon, name,
// owned count against its limit and a buy button showing the price, and the coins to spend.

#include <memory>
#include <vector>

#include "game/economy/item.h"
#include "game/economy/item_infomation.h"
#include "game/flow/game_manager.h"
#include "game/flow/menu_screen.h"
#include "platform/object.h"
#include "scene/art/item_art.h"
#include "scene/art/menu_art.h"

namespace platform {
class Scene;
}

namespace scene {

// The four item assets, in ItemName order, without their icons (made with the art).
std::vector<std::shared_ptr<Item>> shop_items();

struct Shop {
    MenuScreen* screen = nullptr;
    std::vector<Item_Infomation*> rows;       // in ItemName order
    platform::Object* screen_root = nullptr;  // the dimmed screen the shop's card lies on
    platform::Object* looks_slot = nullptr;   // on the card, for the control that opens the looks page
};

// Btn_Shop goes into `slot` of the main menu; the screen sits over everything made before it.
Shop build_shop(platform::Scene& scene, GameManager& manager, platform::Object& slot, const MenuSprites& menu,
                const ItemSprites& items);

}  // namespace scene
