#pragma once
// A stand-in until the character's own clips are in: a controller whose strike clips strike early.

#include "scene/character_setup.h"

namespace scene {

CharacterLook placeholder_character();

}  // namespace scene
