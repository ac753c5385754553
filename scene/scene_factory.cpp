#include "scene/scene_factory.h"

#include "scene/game_scene.h"
#include "scene/script_commands.h"

namespace scene {

platform::script::SceneFactory game_scene_factory() {
    return {add_game_commands, [](platform::Scene& scene) { build_game_scene(scene); }};
}

}  // namespace scene
