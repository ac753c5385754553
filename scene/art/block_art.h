#pragma once
// The blocks of the column: a slab painted in greys for the column to tint with a palette colour, and
// the white overlays that say which swipe a kind takes, in shape as well as colour:
//   normal    one bold chevron pointing the way to swipe;
//   reverse   the chevron of the other way on a striped warning band: "not this way";
//   rotating  a strip of small chevrons scrolling across the slab, masked to it.

#include <vector>

#include "game/blocks/i_block.h"
#include "platform/draw/sprite.h"
#include "platform/math.h"
#include "platform/object.h"

namespace scene {

// Slabs touch: the height is the column's spacing. The width fills about 40% of a 9:16 screen whose
// camera shows 5.5 world units either side of its centre.
constexpr platform::Vec2 kBlockSize{2.5f, 0.5f};
// The slab's top face sits above its middle; the overlays centre on the face.
constexpr float kBlockFaceY = 0.035f;
// The rotating kinds' arrow container scrolls between -2.2 and +2.2 and jumps from one end to the other;
// the strip repeats every kArrowPitch, a whole fraction of that 4.4 jump, so the jump never shows.
constexpr float kArrowScrollRange = 2.2f;
constexpr float kArrowPitch = 0.55f;

struct BlockArt {
    platform::Sprite body;  // greys: the column's colour tints it
    platform::Sprite chevron_left, chevron_right;
    platform::Sprite reverse_chevron_left, reverse_chevron_right;  // outlined to read on the stripes
    platform::Sprite reverse_band;
    platform::Sprite strip_left, strip_right;  // of small chevrons, for the rotating kinds
    platform::Sprite reverse_strip_left, reverse_strip_right;
};

BlockArt make_block_art();

// Tints for the body, to be the column's colour list.
std::vector<platform::Color> block_palette();

// What a kind shows. The chevron points the way of the swipe that finally knocks the block out; a
// reverse kind's points the other way, on the band. Kinds that take more than one strike (tap, twice,
// blackout) show only their final one here: their count badges and second chevrons are still to come.
struct BlockLook {
    bool points_left = false;
    bool reverse = false;
    bool scrolling = false;
};
BlockLook block_look(IBlock::BlockType type);

// Builds the block template's drawn part under its root, which must have no children yet: the first
// child "Body" carries the tinted slab; for the rotating kinds its first child "Arrows" is the arrow
// container the block scrolls, clipped by a RectMask on the body.
void build_block_visual(platform::Object& root, IBlock::BlockType type, const BlockArt& art);

}  // namespace scene
