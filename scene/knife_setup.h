#pragma once
// The flying knives: the launcher with its two knife templates (up and down), the warning sign, the
// smoke, and the knives' parent in front of the blocks.

#include <memory>
#include <vector>

#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/knife_handler.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "scene/art/knife_art.h"

namespace platform {
class Scene;
}

namespace scene {

// World units beyond the screen edge where a knife starts: a spinning blade's reach, just out of view.
constexpr float kKnifeOffset = kKnifeLength / 2 + 0.1f;
constexpr float kKnifeSpin = 720;  // degrees per scaled second: two turns a second, a thrown knife's
constexpr platform::Vec2 kKnifeBox{0.6f, 0.6f};
constexpr float kSmokeSeconds = 0.6f;

platform::ObjectTemplate knife_template(Knife_Handler::KnifeArrow arrow, const KnifeArt& art);
// What a warning sign keeps out of (see StayInView), filled once those figures are built.
using SignClearance = std::shared_ptr<std::vector<platform::Handle<platform::Object>>>;

platform::ObjectTemplate warning_template(const KnifeArt& art, SignClearance keep_clear = {});
platform::ObjectTemplate smoke_template(const KnifeArt& art);

// The warning sign goes under `camera`, so that it moves with the view.
FlyingKnifeGenerator& build_knives(platform::Scene& scene, const KnifeArt& art, platform::Object& camera,
                                   SignClearance keep_clear = {});

}  // namespace scene
