/*
 * Creates the comfort settings object and, in a later step, hands the run's rectangles to one
 * Handedness. That step needs the manager's item handles already set, because a null object or one
 * without a UiRect is skipped silently.
 */
#include "scene/comfort_setup.h"

#include "game/comfort/comfort_options.h"
#include "game/comfort/handedness.h"
#include "platform/scene.h"
#include "platform/ui/ui_rect.h"
#include "scene/game_scene.h"

namespace scene {

ComfortSettings& build_comfort_settings(platform::Scene& scene) {
    return scene.create("ComfortSettings").add<ComfortSettings>();
}

void wire_comfort(platform::Scene& scene, GameScene& parts) {
    Handedness& mirror = scene.create("Handedness").add<Handedness>();
    const auto add = [&mirror](platform::Object* o) {
        if (platform::UiRect* r = o ? o->get<platform::UiRect>() : nullptr)
            mirror.mirrored.push_back(platform::handle_of(*r));
    };
    add(&parts.hearts->object());
    add(parts.score->ComboComponent.get());
    GameManager* manager = parts.flow.manager;
    for (const auto& control : {manager->Cookies, manager->Booster, manager->Potion}) add(control.get());
    // The pause button is found by name among the siblings of Cookies, so it must stay under the
    // same parent.
    if (platform::Object* controls = manager->Cookies ? manager->Cookies->parent() : nullptr)
        add(controls->find_child("Btn_Pause"));
}

}  // namespace scene
