#pragma once

#include <memory>

#include "platform/scene.h"
#include "platform/world/world_link.h"

namespace scene {

// The world boards' page over the menu (Btn_World beside the title, closed by Btn_WorldClose). Does
// nothing in a scene without the menu.
void add_world_boards(platform::Scene& scene);
// The game's own scene's line to the server, and the sender of its finished runs: only a game with a
// server has one, so that a game without pays nothing a frame for it.
void connect_world(platform::Scene& scene, std::shared_ptr<platform::world::Transport> transport);

}  // namespace scene
