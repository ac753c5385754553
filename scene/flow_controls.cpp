/*
 * Gives dialogs and controls a short scale pop when they are shown, and keeps a switch's picture
 * in step with its value. PopIn fires a trigger on the animator that add_to placed beside it;
 * SwitchLook waits for its Show to be called on a change.
 */
#include "scene/flow_controls.h"

#include <memory>

#include "game/comfort/comfort_settings.h"
#include "platform/animation/animator.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_image.h"

namespace scene {

namespace {

std::shared_ptr<const platform::AnimatorController> pop_controller() {
    static const std::shared_ptr<const platform::AnimatorController> pop = [] {
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = "PopIn";
        // Settled before the clip ends: the pose stays at the last frame sampled inside it.
        clip->length = 0.25f;
        // Overshoots to 1.04 at 0.12 s and is back at 1 by 0.2 s. The 0.05 s hold is longer than a
        // frame at 30 a second (0.033 s), so a sample lands on the settled scale.
        for (auto axis : {platform::AnimatedProperty::scale_x, platform::AnimatedProperty::scale_y})
            clip->tracks.push_back({"", axis, {{0, 0.82f}, {0.12f, 1.04f}, {0.2f, 1}, {0.25f, 1}}});
        auto c = std::make_shared<platform::AnimatorController>();
        c->states = {{"Shown", nullptr}, {"Pop", clip}};
        c->transitions = {{"", "Pop", "Pop"}, {"Pop", "Shown", "", true}};
        return c;
    }();
    return pop;
}

}  // namespace

void PopIn::add_to(platform::Object& object) {
    platform::Animator& animator = object.add<platform::Animator>();
    animator.controller = pop_controller();
    animator.unscaled_time = true;
    object.add<PopIn>();
}

void PopIn::on_activated() {
    if (reducedMotion()) return;
    if (platform::Animator* animator = object().get<platform::Animator>()) animator->set_trigger("Pop");
}

void SwitchLook::Show() {
    const platform::Switch* s = toggle.get();
    if (platform::UiImage* picture = image.get(); s && picture) picture->sprite = s->is_on() ? on : off;
}

}  // namespace scene
