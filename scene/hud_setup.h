#pragma once
// The run's screen over the world: the score at the top centre, the hearts at the top left and the
// combo popup beside the character, with the behaviours that drive them.

#include "game/character/health_control.h"
#include "game/scoring/score_controller.h"
#include "platform/object_template.h"
#include "scene/art/hud_art.h"

namespace platform {
class Scene;
}

namespace scene {

struct Hud {
    ScoreController* score = nullptr;
    Health_Control* hearts = nullptr;
};

// The popup that ComboIncrease copies under the combo container: the number, a caption, and a bounce on
// the trigger "Combo".
platform::ObjectTemplate combo_popup_template(const HudSprites& art);

Hud build_hud(platform::Scene& scene, const HudSprites& art);

}  // namespace scene
