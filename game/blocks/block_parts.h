#pragma once
// What every block behaviour does to its own template's parts and to the character, in one place.

#include "platform/math.h"
#include "platform/object.h"

// The body sprite is the block's first child; the column tints it.
void tint_body(platform::Object& block, platform::Color color);

// The arrow sprite is the body's second child: the multi-hit kinds reveal it in its real colour.
void colour_arrow(platform::Object& block, platform::Color color);

// A wrong strike stuns the character, unless it is dead.
void stun_living_character();
