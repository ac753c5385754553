/*
 * Bundles what a run plugs in: the script commands, the function that builds the scene, the save
 * key types, the recording hook, and the functions for reading challenges and watching replays.
 */
#include "harness/scene_factory.h"

#include "game/persistence/save_system.h"
#include "game/replay/run_player.h"
#include "harness/replay_commands.h"
#include "harness/script_commands.h"
#include "scene/challenge_opening.h"
#include "scene/game_scene.h"
#include "scene/watch_setup.h"
#include "scene/world_setup.h"

namespace harness {

platform::script::SceneFactory game_scene_factory(std::shared_ptr<platform::world::Transport> world) {
    return {add_game_commands,
            [](platform::Scene& scene) {
                scene::build_game_scene(scene);
                scene::add_watch_best(scene);
                scene::add_world_boards(scene);
            },
            Save_system::keyTypes(),
            // Only the game's own scene, on its own store, reaches the server: a watched one does not.
            [world](platform::Scene& scene, const std::optional<std::filesystem::path>& path) {
                // The lambda's copy of the pointer keeps the transport alive as long as the
                // factory; with a null one the runs are still recorded.
                if (world) scene::connect_world(scene, world);
                return record_runs(scene, path);
            },
            scene::read_challenge, platform::script::SceneWatch{StoreFor, PrepareScene, scene::watch_replay}};
}

}  // namespace harness
