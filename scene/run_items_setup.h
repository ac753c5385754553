#pragma once
// The run's three item controls bound to what they use, the double-score ring that drains around the
// score booster's control, the potion's burst of health, and the boost run's range and banner.

#include "game/character/charactor_control.h"
#include "game/flow/game_manager.h"
#include "game/scoring/score_controller.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "scene/art/item_art.h"

namespace platform {
class Scene;
}

namespace scene {

// Blocks a boost run breaks: from kMinBoost up to but not including kMaxBoost.
constexpr int kMinBoost = 15;
constexpr int kMaxBoost = 26;

// The ring: a radial fill over the score booster's control, draining as double score runs out.
platform::ObjectTemplate double_score_ring(const ItemSprites& art);
// The potion's effect: a heart that flares up and drifts off the character, then removes itself.
platform::ObjectTemplate health_burst(const ItemSprites& art);

// After the flow's run controls exist; the banner may be null.
void wire_run_items(platform::Scene& scene, GameManager& manager, CharactorControl& character,
                    ScoreController& score, platform::Object* banner, const ItemSprites& art);

}  // namespace scene
