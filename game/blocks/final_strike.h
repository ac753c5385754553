#pragma once
// The final-strike check every block behaviour makes, from the kinds table (block_kinds.h).
// A LeftHit always sends a block right, a RightHit always sends it left; a TapHit is never final.

#include <optional>
#include <string>

#include "game/blocks/i_block.h"

// LeftHit or RightHit; none for a value outside the twenty kinds.
std::optional<Charactor_anim> final_strike(IBlock::BlockType blocktype);

// The check every behaviour's CheckDirection makes: logs the strike's name, then accepts `anim` when the
// behaviour recognises `blocktype` and `anim` is that kind's final strike, setting `direction` to where the
// block flies. A rejected strike leaves `direction` as it was.
bool check_final_strike(IBlock::BlockType blocktype, bool recognised, Charactor_anim anim,
                        IBlock::Direction& direction);

// The enumerator's own name ("LeftHit"); a value outside the enumeration in decimal.
std::string strike_name(Charactor_anim anim);
