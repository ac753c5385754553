#include "scene/animation/character_controller.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace scene {

std::shared_ptr<const platform::AnimatorController> make_character_controller(const CharacterClips& clips) {
    struct Strike {
        const char* trigger;
        const ClipPtr& clip;
    };
    const Strike strikes[] = {
        {"TAPHIT", clips.stomp},
        {"LEFTHIT", clips.strike_left},
        {"RIGHTHIT", clips.strike_right},
        {"UPLEFTHIT", clips.swat_up_left},
        {"UPRIGHTHIT", clips.swat_up_right},
        {"DOWNLEFTHIT", clips.swat_down_left},
        {"DOWNRIGHTHIT", clips.swat_down_right},
    };

    platform::AnimatorController c;
    c.default_state = clips.idle->name;
    auto state = [&](const ClipPtr& clip) { c.states.push_back({clip->name, clip}); };
    state(clips.idle);
    for (const Strike& s : strikes) state(s.clip);
    for (const ClipPtr& clip : {clips.fall, clips.stun, clips.hurt, clips.death, clips.revive}) state(clip);

    // Every state but death is a living one. Within a state the first matching transition wins, so the
    // order below is also the priority when several triggers are set at once.
    for (const platform::AnimatorState& from : c.states) {
        if (from.name == clips.death->name) continue;
        const bool striking = std::any_of(std::begin(strikes), std::end(strikes),
                                          [&](const Strike& s) { return s.clip->name == from.name; });
        auto on = [&](const char* trigger, const ClipPtr& to) {
            c.transitions.push_back({from.name, to->name, trigger});
        };
        on("DEATH", clips.death);
        on("STUN", clips.stun);
        if (!striking) on("HURT", clips.hurt);
        for (const Strike& s : strikes) on(s.trigger, s.clip);
        on("FALL", clips.fall);
        if (from.name != clips.idle->name) c.transitions.push_back({from.name, clips.idle->name, "", true});
    }
    c.transitions.push_back({clips.death->name, clips.revive->name, "REVIVE"});
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

}  // namespace scene
