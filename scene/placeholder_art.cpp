/*
 * Builds an animator controller in code: an Idle state without a clip, then for each table row a
 * state named like the trigger that leads into it, with a transition back to Idle.
 */
#include "scene/placeholder_art.h"

#include <memory>

namespace scene {

CharacterLook placeholder_character() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->states.push_back({"Idle", nullptr});
    const struct {
        const char* trigger;
        const char* event;
    } clips[] = {
        {"TAPHIT", "Tap"},           {"LEFTHIT", "HitLeft"},  {"RIGHTHIT", "HitRight"},
        {"UPLEFTHIT", "HitUp"},      {"UPRIGHTHIT", "HitUp"}, {"DOWNLEFTHIT", "HitDown"},
        {"DOWNRIGHTHIT", "HitDown"}, {"FALL", nullptr},       {"DEATH", nullptr},
        {"STUN", nullptr},           {"REVIVE", nullptr},     {"HURT", nullptr},
    };
    for (const auto& c : clips) {
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = c.trigger;
        clip->length = 0.3f;
        // Rows with a null event, such as FALL, get a silent clip; the strikes raise theirs 0.05
        // into a length of 0.3.
        if (c.event) clip->events.push_back({0.05f, c.event});
        controller->states.push_back({c.trigger, clip});
        controller->transitions.push_back({"", c.trigger, c.trigger});
        controller->transitions.push_back({c.trigger, "Idle", "", true});
    }
    return {controller, {}};
}

}  // namespace scene
