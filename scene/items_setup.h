#pragma once
// The items' and adverts' part of the scene: the shop and the block catalogue over the main menu, the
// run's item controls with the ring and the potion's effect, and the advert cards over everything.

#include <memory>

#include "game/character/charactor_control.h"
#include "game/scoring/score_controller.h"
#include "scene/advert_setup.h"
#include "scene/art/block_art.h"
#include "scene/art/menu_art.h"
#include "scene/catalogue_setup.h"
#include "scene/flow_setup.h"
#include "scene/shop_setup.h"

namespace platform {
class Scene;
}

namespace scene {

struct Items {
    Shop shop;
    MenuScreen* catalogue = nullptr;
    AdvertCardView* adverts = nullptr;
};

// After the flow's screens, so that these lie over them; the banner may be null.
Items build_items(platform::Scene& scene, const Flow& flow, CharactorControl& character,
                  ScoreController& score, platform::Object* boost_banner,
                  std::shared_ptr<const BlockArt> blocks, const MenuSprites& menu);

}  // namespace scene
