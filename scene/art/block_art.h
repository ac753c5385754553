#pragma once
// The blocks of the column: a slab painted in greys for the column to tint with a palette colour, and
// the white overlays that say which swipe a kind takes, in shape as well as colour:
//   normal    one bold chevron pointing the way to swipe;
//   reverse   the chevron of the other way on a striped warning band: "not this way";
//   rotating  a strip of small chevrons scrolling across the slab, masked to it;
//   tap       a round badge with a finger and the taps still to come, beside a chevron that lights up
//             once the taps are done;
//   twice     two chevrons side by side: the first strike's lit, the final one's lighting after it;
//   blackout  a dark slab with a crescent moon, whose chevron is unlit until the block is struck.

#include <string>
#include <vector>

#include "game/blocks/block_kinds.h"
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
// Where the scrolling chevrons show: the slab less its rounded ends (0.12 each).
constexpr platform::Vec2 kArrowWindow{kBlockSize.x - 0.24f, kBlockSize.y};

struct BlockArt {
    platform::Sprite body;  // greys: the column's colour tints it
    platform::Sprite chevron_left, chevron_right;
    platform::Sprite reverse_chevron_left, reverse_chevron_right;  // outlined to read on the stripes
    platform::Sprite reverse_band;
    platform::Sprite strip_left, strip_right;  // of small chevrons, for the rotating kinds
    platform::Sprite reverse_strip_left, reverse_strip_right;
    platform::Sprite tap_badge;       // a disc with a finger on its left; the count sits on its right
    platform::Sprite blackout_shade;  // darkens the slab's face
    platform::Sprite blackout_moon;   // at the slab's left end
};

// Colours of the multi-hit kinds' arrows (the sprites are white: a renderer's colour tints them).
constexpr platform::Color kArrowLit{1, 1, 1, 1};
constexpr platform::Color kArrowWaiting{1, 1, 1, 0.4f};          // a tap or twice block's final chevron
constexpr platform::Color kArrowUnlit{0.1f, 0.08f, 0.2f, 0.3f};  // a blackout chevron: lost in the shade
constexpr platform::Color kArrowLight{1, 0.93f, 0.62f, 1};       // a blackout chevron once lit

BlockArt make_block_art();

// A column theme's slab: the body in another material, in greys for the same tint.
enum class SlabMaterial { glossy, stone, wood, crystal };
platform::Sprite slab_body(SlabMaterial material, const std::string& name);

// Tints for the body, to be the column's colour list.
std::vector<platform::Color> block_palette();

// What a kind shows. The chevron points the way of the swipe that finally knocks the block out; a
// reverse kind's points the other way, on the band. A twice kind's first chevron points the way of its
// first swipe (first_left).
struct BlockLook {
    bool points_left = false;
    bool reverse = false;
    bool scrolling = false;
    BlockFamily family = BlockFamily::normal;
    bool first_left = false;
};
BlockLook block_look(IBlock::BlockType type);

// Builds the block template's drawn part under its root, which must have no children yet: the first
// child "Body" carries the tinted slab; for the rotating kinds its first child "ArrowWindow" clips (a
// RectMask) its own first child "Arrows", the arrow container the block scrolls. For the multi-hit kinds the
// body's second child is "Arrow", the chevron their behaviour colours; its first is "Badge" (tap, with the
// label "Count" under it), "First" (twice) or "Shade" (blackout).
void build_block_visual(platform::Object& root, IBlock::BlockType type, const BlockArt& art);

// World units from the slab's middle to the tap badge's and the twice kinds' chevrons' middles.
constexpr float kTapBadgeX = -0.5f;
constexpr float kTapArrowX = 0.55f;
constexpr float kTapCountSize = 0.3f;  // em, world units
constexpr float kTwiceChevronX = 0.3f;

}  // namespace scene
