#pragma once
// The boost banner under the score: hidden until the boost run shows it, then it hides itself.

#include "game/presentation/booster_show_time.h"

namespace platform {
class Scene;
}

namespace scene {

BoosterShowTime& build_boost_banner(platform::Scene& scene);

}  // namespace scene
