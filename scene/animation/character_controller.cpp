/*
 * Builds the hero's transition table from a finished clip set, with each clip's name doubling as
 * its state's name. States are added first, then a loop gives each living state its outgoing rows
 * in priority order, and death gets its single row last. All clips must be non-null and have
 * distinct names.
 */
#include "scene/animation/character_controller.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/character/character_animation_names.h"

namespace scene {

std::shared_ptr<const platform::AnimatorController> make_character_controller(const CharacterClips& clips) {
    struct Strike {
        const char* trigger;
        const ClipPtr& clip;
    };
    // The order here also ranks the strikes: with several triggers set, the stomp comes first.
    const Strike strikes[] = {
        {character_anim::kTapHit, clips.stomp},
        {character_anim::kLeftHit, clips.strike_left},
        {character_anim::kRightHit, clips.strike_right},
        {character_anim::kUpLeftHit, clips.swat_up_left},
        {character_anim::kUpRightHit, clips.swat_up_right},
        {character_anim::kDownLeftHit, clips.swat_down_left},
        {character_anim::kDownRightHit, clips.swat_down_right},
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
        on(character_anim::kDeath, clips.death);
        on(character_anim::kStun, clips.stun);
        // A striking state simply has no hurt row, so the earliest it can be taken is from the
        // state that follows.
        if (!striking) on(character_anim::kHurt, clips.hurt);
        // This includes a row from a strike to itself, so repeating a trigger restarts the clip.
        for (const Strike& s : strikes) on(s.trigger, s.clip);
        on(character_anim::kFall, clips.fall);
        // Idle loops and needs no such row. Stomp thus ends up with 11 rows, and fall, which also
        // accepts hurt, with 12.
        if (from.name != clips.idle->name) c.transitions.push_back({from.name, clips.idle->name, "", true});
    }
    c.transitions.push_back({clips.death->name, clips.revive->name, character_anim::kRevive});
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

}  // namespace scene
