/*
 * Mirrors chosen UI rectangles for left-handed play and stills an animator under reduced motion.
 * wire_comfort collects the rectangles into a Handedness object; at its start that object saves
 * their right-handed placing, listens for settings changes and applies the current layout. Later
 * changes are worked out from the saved placing.
 */
#include "scene/comfort_setup.h"

#include "game/comfort/comfort_options.h"
#include "platform/animation/animator.h"
#include "platform/scene.h"
#include "platform/ui/ui_rect.h"
#include "scene/game_scene.h"

namespace scene {

// Saving must come before the first Apply, which overwrites the rectangles. Rectangles added to
// mirrored after this have no saved placing and are left alone.
void Handedness::on_start() {
    right_.clear();
    for (const auto& handle : mirrored) {
        const platform::UiRect* r = handle.get();
        // A dead handle still gets an empty entry, so that right_[i] keeps belonging to
        // mirrored[i].
        right_.push_back(r ? Placing{r->anchor_min, r->anchor_max, r->pivot, r->position} : Placing{});
    }
    if (ComfortSettings* settings = ComfortSettings::instance.get())
        settings->on_changed.add(*this, &Handedness::Apply);
    Apply();
}

void Handedness::Apply() {
    const bool left = leftHandedLayout();
    for (std::size_t i = 0; i < mirrored.size() && i < right_.size(); ++i) {
        platform::UiRect* r = mirrored[i].get();
        if (!r) continue;
        const Placing& p = right_[i];
        // The right-handed placing goes back first, whichever layout is on. Mirroring thus starts
        // from the saved values, and applying twice does not flip a rectangle back.
        r->anchor_min = p.anchor_min;
        r->anchor_max = p.anchor_max;
        r->pivot = p.pivot;
        r->position = p.position;
        if (!left) continue;
        // The two anchors swap roles so that min stays below max: 0.1 to 0.3 becomes 0.7 to 0.9. A
        // pivot of 0 becomes 1, and a position of 20 becomes -20.
        r->anchor_min.x = 1 - p.anchor_max.x;
        r->anchor_max.x = 1 - p.anchor_min.x;
        r->pivot.x = 1 - p.pivot.x;
        r->position.x = -p.position.x;
    }
}

// The setting is read once, at creation, so animator must already be set by then, and a later
// change leaves existing copies as they are.
void StillUnderReducedMotion::on_created() {
    if (platform::Animator* a = animator.get(); a && reducedMotion()) a->set_enabled(false);
}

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
    // The pause button is found as a sibling of the Cookies control; without that control it is
    // not mirrored.
    if (platform::Object* controls = manager->Cookies ? manager->Cookies->parent() : nullptr)
        add(controls->find_child("Btn_Pause"));
}

}  // namespace scene
