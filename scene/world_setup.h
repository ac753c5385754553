#pragma once

#include "platform/scene.h"

namespace scene {

// The world boards' page over the menu (Btn_World beside the title, closed by Btn_WorldClose) and the
// sender of finished runs. Does nothing in a scene without the menu.
void add_world_boards(platform::Scene& scene);

}  // namespace scene
