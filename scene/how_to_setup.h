#pragma once

#include "platform/object.h"
#include "platform/scene.h"
#include "scene/art/menu_art.h"

namespace scene {

// The how-to-play card over the menu, opened by Btn_HowTo (placed on menu) and closed by Btn_HowToClose.
void build_how_to(platform::Scene& scene, platform::Object& menu, const MenuSprites& art);

}  // namespace scene
