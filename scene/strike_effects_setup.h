#pragma once
// The blow's effects: the spark where the mallet meets a block, the dust it kicks up and the "+N" of the
// points a knocked-out block scored.

#include "platform/draw/sprite.h"

namespace platform {
class Scene;
}
class StrikeEffects;

namespace scene {

// `dust` is a soft puff (the knives' smoke serves), tinted here.
StrikeEffects& build_strike_effects(platform::Scene& scene, const platform::Sprite& dust);

}  // namespace scene
