#pragma once
// What a scripted or windowed run plugs in: the game's scene and its own script commands.

#include <memory>

#include "platform/script/scripted_run.h"
#include "platform/world/world_link.h"

namespace harness {

// world: what carries the game's own scene's requests to the world boards' server; none, no server.
platform::script::SceneFactory game_scene_factory(
    std::shared_ptr<platform::world::Transport> world = nullptr);

}  // namespace harness
