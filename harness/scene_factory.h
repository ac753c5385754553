#pragma once
// What a scripted or windowed run plugs in: the game's scene and its own script commands.

#include "platform/script/scripted_run.h"

namespace harness {

platform::script::SceneFactory game_scene_factory();

}  // namespace harness
