#pragma once
// The local advert service's cards: full-screen, over everything, one of three designs of the game's
// own (a difficulty, the catalogue, the shop), with a countdown and the close control Btn_AdClose.

#include "game/ads/advert_card_view.h"
#include "scene/art/item_art.h"
#include "scene/art/menu_art.h"

namespace platform {
class Scene;
}

namespace scene {

// cheapest_price: the shop's lowest, below which its advert would only tease.
AdvertCardView& build_advert_cards(platform::Scene& scene, const MenuSprites& menu, const ItemSprites& items,
                                   int cheapest_price);

}  // namespace scene
