#pragma once
// The hero: a small round body with a red headband, a big mallet and a face that changes with what
// happens to it. Each part is its own sprite so the clips can move, swap and tint them.
//
// The visual tree, under the object that carries the animator (paths as the clips name them):
//   Shadow                 on the ground, stays there when the hero jumps
//   Rig                    the feet: squash, stretch, hop and lean
//     Rig/Body             the body, tinted by hurt and death
//       Rig/Body/Face      the face sprite, swapped for expressions
//       Rig/Body/Hat       a look's hat, on the crown of the head; no sprite for the plain look
//     Rig/Tool             the mallet, turning about the hand that grips it
//     Rig/Stars            stun stars above the head, inactive unless stunned
//       Rig/Stars/Star1 .. Star3

#include "platform/draw/sprite.h"
#include "platform/math.h"
#include "platform/object.h"

namespace scene {

// A hero look: the outfit's colours, the hat and the hammer's. The silhouette and the hammer's reach are
// the same in every look.
enum class Hat { none, crown, leaf, flame, beanie };
struct HeroStyle {
    const char* name = "classic";      // in the sprites' names
    platform::Color band, band_shade;  // the headband and its tails
    platform::Color feet, feet_shade;
    platform::Color head_light, head_mid, head_dark;  // the hammer's head, top to bottom
    platform::Color ring, ring_shade;                 // where the handle goes in
    platform::Color grip, grip_shade;                 // the handle
    Hat hat = Hat::none;
    platform::Color hat_colour{}, hat_shade{};
};

// The look every hero starts in.
HeroStyle classic_hero();

struct CharacterArt {
    platform::Sprite body;
    platform::Sprite face_open, face_blink, face_fierce, face_ouch, face_dizzy, face_dead, face_wide;
    platform::Sprite tool;  // pivot at the hand
    platform::Sprite star;
    platform::Sprite shadow;
    platform::Sprite hat;  // none for a look without one
};

CharacterArt make_character_art(const HeroStyle& style = classic_hero());

// Where the parts rest, in their parents' space (world units, feet at the origin).
struct CharacterRest {
    static constexpr platform::Vec2 face{0, 0.32f};  // in the body
    static constexpr platform::Vec2 hat{0, 0.56f};   // in the body: the crown of the head
    static constexpr platform::Vec2 tool{0.25f, 0.22f};
    static constexpr float tool_rotation = -18;  // degrees: the mallet leans back on the shoulder
    static constexpr platform::Vec2 stars{0, 0.72f};
    static constexpr float star_orbit_x = 0.24f, star_orbit_y = 0.07f;
};

// The hero stands about this tall (mallet aside) and wide, in world units: a collider's size.
constexpr platform::Vec2 kCharacterSize{0.58f, 0.6f};

// Builds the tree above under `holder`, whose origin is taken as the point between the hero's feet.
void build_character_visual(platform::Object& holder, const CharacterArt& art);

}  // namespace scene
