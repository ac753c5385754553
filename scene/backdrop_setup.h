#pragma once
// The backdrop behind the column: its panels hung one below the other from the top of the first view
// down past the end of the column, so the sky darkens as the character descends.

#include <vector>

#include "platform/draw/sprite.h"

namespace platform {
class Scene;
}

namespace scene {

void build_backdrop(platform::Scene& scene, const std::vector<platform::Sprite>& panels);

}  // namespace scene
