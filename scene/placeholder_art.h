#pragma once
// Stand-ins until the scene's own art, animation and sounds are in: invisible pictures, silent clips
// of every name, and a character controller whose strike clips strike early.

#include <vector>

#include "game/audio/sound_control.h"
#include "platform/draw/sprite.h"
#include "scene/character_setup.h"
#include "scene/hud_setup.h"

namespace scene {

CharacterLook placeholder_character();
HudArt placeholder_hud_art();
std::vector<SoundControl::Clip> placeholder_effects();
SoundControl::Clip placeholder_music();

}  // namespace scene
