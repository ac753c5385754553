#pragma once
// The scene's part of the best run and the run history: the recorder on the result dialog, the marker
// beside the column with its badge under the score, and the last scores in the main menu under the best.

#include "game/flow/best_run_marker.h"
#include "game/flow/history_label.h"
#include "scene/art/marker_art.h"
#include "scene/art/menu_art.h"

namespace platform {
class Scene;
}

namespace scene {

struct GameScene;

// Once the game manager and the flow's screens are built; the marker joins what only a run shows.
BestRunMarker& build_best_run(platform::Scene& scene, GameScene& parts, const MarkerArt& art,
                              const MenuSprites& menu_art);

}  // namespace scene
