#pragma once
// The game's sound effects, each clip named as the game plays it ("BeginHit", "BlockHit", "Ouch!",
// ...), synthesised after the first frame (see SoundBank). "Combo" is played pitched up to 1.9 and
// keeps below what that can fold.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace scene {

using Clip = std::shared_ptr<const platform::AudioClip>;

std::vector<Clip> make_sound_effects();

// What make_sound_effects makes, one effect at a time, in the same order.
struct EffectRecipe {
    std::string name;
    platform::Effect effect;
};
std::vector<EffectRecipe> sound_effect_recipes();
Clip make_sound_effect(const EffectRecipe& recipe);
// Silence of the effect's name and exact length: all a silent device needs, and what a device that is
// heard plays until the effect is made.
Clip silent_stand_in(const EffectRecipe& recipe);

// The first clip of that name; none if there is none.
Clip find_clip(const std::vector<Clip>& clips, std::string_view name);

}  // namespace scene
