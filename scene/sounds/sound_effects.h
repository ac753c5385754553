#pragma once
// The game's sound effects, synthesised at start-up, each clip named as the game plays it ("BeginHit",
// "BlockHit", "Ouch!", ...). "Combo" is played pitched up to 1.9 and keeps below what that can fold.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace scene {

using Clip = std::shared_ptr<const platform::AudioClip>;

std::vector<Clip> make_sound_effects();

// The first clip of that name; none if there is none.
Clip find_clip(const std::vector<Clip>& clips, std::string_view name);

}  // namespace scene
