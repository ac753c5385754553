#include "harness/scene_factory.h"

#include "game/persistence/save_system.h"
#include "game/replay/run_player.h"
#include "harness/replay_commands.h"
#include "harness/script_commands.h"
#include "scene/challenge_opening.h"
#include "scene/game_scene.h"
#include "scene/watch_setup.h"

namespace harness {

platform::script::SceneFactory game_scene_factory() {
    return {add_game_commands,
            [](platform::Scene& scene) {
                scene::build_game_scene(scene);
                scene::add_watch_best(scene);
            },
            Save_system::keyTypes(),
            record_runs,
            scene::read_challenge,
            platform::script::SceneWatch{StoreFor, PrepareScene, scene::watch_replay}};
}

}  // namespace harness
