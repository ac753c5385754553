/*
 * Two panels leapfrog downwards: on_start records where both hang, and each late frame compares
 * the camera's height with the lower panel's. SwapObject names the lower panel, so a swap moves
 * the other one, gives it the next picture and flips the flag. resetBackground restores the
 * positions recorded in on_start, so it counts on that having run.
 */
#include "game/presentation/background_generator.h"

#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/log.h"
#include "platform/scene.h"

void BackgroundGenerator::on_start() {
    if (const platform::Object* p = Panel(false)) OriginBackground1 = p->position();
    if (const platform::Object* p = Panel(true)) OriginBackground2 = p->position();
    if (const platform::Object* lower = Panel(SwapObject)) {
        CheckSwapPosition = lower->position();
        OffsetPosition = CheckSwapPosition.y;
    }
}

void BackgroundGenerator::on_late_frame() {
    CheckAndSwapBackground();
}

void BackgroundGenerator::CheckAndSwapBackground() {
    const platform::Camera* camera = platform::Camera::main_camera(scene());
    if (!camera) return;
    if (camera->object().position().y > CheckSwapPosition.y) return;
    // Once the pictures run out no panel moves until a reset, and the backdrop ends at the last
    // one shown.
    if (BackgroundCount < 0 || static_cast<std::size_t>(BackgroundCount) >= Background_Sprite.size()) return;
    platform::Object* lower = Panel(SwapObject);
    platform::Object* upper = Panel(!SwapObject);
    if (!lower || !upper) return;
    platform::log::info("Swap Background");
    const platform::Vec3 L = lower->position();
    // With panels at y 0 and -10 the offset is -10: when the camera reaches -10, panel 0 moves to
    // -20, which becomes the next threshold.
    upper->set_position({L.x, L.y + OffsetPosition, L.z});
    Show(!SwapObject, static_cast<std::size_t>(BackgroundCount));
    CheckSwapPosition = upper->position();
    SwapObject = !SwapObject;
    BackgroundCount += 1;
}

void BackgroundGenerator::resetBackground() {
    SwapObject = true;
    Show(false, 0);
    Show(true, 1);
    BackgroundCount = 2;
    if (platform::Object* p = Panel(false)) p->set_position(OriginBackground1);
    if (platform::Object* p = Panel(true)) {
        p->set_position(OriginBackground2);
        // The second panel is the lower one again, so the threshold and the step are both taken
        // from it, as in on_start.
        CheckSwapPosition = p->position();
        OffsetPosition = CheckSwapPosition.y;
    }
}

void BackgroundGenerator::HideAndReset() {
    resetBackground();
    for (bool which : {false, true})
        if (platform::Object* p = Panel(which)) p->set_active(false);
}

platform::Object* BackgroundGenerator::Panel(bool which) const {
    return Background_List[which ? 1 : 0].get();
}

// Every renderer of the panel: copies of it beside it (for wide screens) show the same picture.
void BackgroundGenerator::Show(bool which, std::size_t picture) {
    platform::Object* panel = Panel(which);
    if (!panel || picture >= Background_Sprite.size()) return;
    renderers_.clear();
    panel->get_all_in_children(renderers_);
    for (platform::SpriteRenderer* renderer : renderers_) renderer->sprite = Background_Sprite[picture];
}
