/*
 * Packs the game's script commands, its scene builder, the save system's key types and record_runs
 * into one SceneFactory.
 */
#include "scene/scene_factory.h"

#include "game/persistence/save_system.h"
#include "scene/game_scene.h"
#include "scene/replay_commands.h"
#include "scene/script_commands.h"

namespace scene {

platform::script::SceneFactory game_scene_factory() {
    return {add_game_commands, [](platform::Scene& scene) { build_game_scene(scene); },
            Save_system::keyTypes(), record_runs};
}

}  // namespace scene
