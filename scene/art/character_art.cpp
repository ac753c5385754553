/*
 * Paints the hero's parts as sprites and assembles them into the object tree that the clips
 * animate. make_character_art pairs each part with a paint function and, where the look matters, a
 * HeroStyle; build_character_visual then gives the sprites to renderers and sets their places and
 * draw order. The paint functions work in design units with y running down, each in a box of its
 * own. Body, mallet, star and hats lay a wider ink shape first and the colours over it. Faces,
 * star and shadow ignore the style, so looks differ in body, mallet and hat alone.
 */
#include "scene/art/character_art.h"

#include <cmath>
#include <string>

#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "scene/art/painter.h"
#include "scene/art/palette.h"
#include "scene/art/sorting_layers.h"

namespace scene {
namespace {

using platform::Arc;
using platform::Capsule;
using platform::Chevron;
using platform::Circle;
using platform::Color;
using platform::Ellipse;
using platform::kPi;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

constexpr Color kSkinLight = hex(0xfffdf8), kSkin = hex(0xffecd6), kSkinShade = hex(0xeec3a0);
constexpr float kOutline = 3.2f;  // design units: about 6 px on a 1080 x 1920 screen
// The hero is drawn in hundredths of a world unit, then shown 16% larger: about 115 px tall on a phone.
constexpr float kHeroDesignUnits = kWorldDesignUnits / 1.16f;

// Adds the same amount to both radii instead of scaling them, so the ink rim stays about equally
// wide all round: the torso's 25 x 23.5 becomes 28.2 x 26.7.
Ellipse grown(Ellipse e, float by) {
    return {e.center, {e.radii.x + by, e.radii.y + by}};
}

// Body: 68 x 60 design units, feet on the bottom edge.
constexpr Vec2 kBodyBox{68, 60};
constexpr float kCx = 34;
constexpr Ellipse kTorso{{kCx, 30}, {25, 23.5f}};
// The feet span y = 48.5 to 59.5 and the torso ends at 53.5, so they overlap; the torso is filled
// later and hides their tops.
constexpr Ellipse kFeet[2] = {{{kCx - 10.5f, 54}, {9.5f, 5.5f}}, {{kCx + 10.5f, 54}, {9.5f, 5.5f}}};

// Later fills cover earlier ones, so the order of calls is the depth: tails, feet, torso, then the
// band, shading and cheeks on top of the torso.
void paint_body(ShapeCanvas& c, const HeroStyle& style) {
    // The knot's tails fly out on the side away from the mallet.
    const Polygon tails[2] = {
        {{{kCx - 21, 12}, {kCx - 31, 19}, {kCx - 25, 22}}, platform::FillRule::nonzero, 2},
        {{{kCx - 21, 16}, {kCx - 27, 28}, {kCx - 20, 25}}, platform::FillRule::nonzero, 2}};
    // Silhouette first: one dark shape under everything gives the outline.
    for (const Polygon& tail : tails) c.fill(Polygon{tail.points, tail.rule, tail.rounding + kOutline}, kInk);
    // All the ink goes down before any colour. If each part were inked and coloured in turn, the
    // torso's rim would cut a dark line across the feet.
    for (const Ellipse& foot : kFeet) c.fill(grown(foot, kOutline), kInk);
    c.fill(grown(kTorso, kOutline), kInk);

    for (const Polygon& tail : tails)
        c.fill(tail, Paint::linear({0, 12}, {0, 28}, style.band, style.band_shade));
    for (const Ellipse& foot : kFeet)
        c.fill(foot, Paint::linear({0, foot.center.y - foot.radii.y}, {0, foot.center.y + foot.radii.y},
                                   style.feet, style.feet_shade));
    // The light spot sits up and to the left of the torso's middle, at (26, 17), and the skin
    // darkens away from it.
    c.fill(kTorso, Paint::radial({kCx - 8, 17}, 40, {{0, kSkinLight}, {0.5f, kSkin}, {1, kSkinShade}}));
    c.with_clip(kTorso, [&] {
        // The band is the top of a large circle centred on the bottom edge: radius 44 from y = 60
        // puts its middle line at y = 16, and a width of 9.5 covers about 11 to 21, the span of
        // the gradient. At 0.8 radians either side its ends lie some 31 units out, past the
        // torso's 25, so the clip trims them to the body's edge.
        const Arc band{{kCx, 60}, 44, 9.5f, -kPi / 2 - 0.8f, -kPi / 2 + 0.8f, false};
        c.shadow(band, {.offset = {0, 2}, .blur = 2.5f, .color = {0.5f, 0.2f, 0.15f, 0.3f}});
        c.fill(band, Paint::linear({0, 11}, {0, 21}, style.band, style.band_shade));
        // These two follow the band so that they shade it too. Shifted up, the dark one shows
        // along the lower edge; shifted down, the white one leaves a rim of light at the top.
        c.inner_shadow(kTorso, {.offset = {0, -4}, .blur = 7, .color = {0.55f, 0.28f, 0.2f, 0.28f}});
        c.inner_shadow(kTorso, {.offset = {0, 2.5f}, .blur = 2, .color = {1, 1, 1, 0.7f}});
    });
    // The cheeks belong to the body sprite, so they stay put while the face sprite is swapped.
    for (float side : {-1.0f, 1.0f})
        c.fill(Ellipse{{kCx + side * 15.5f, 35}, {4.8f, 3}}, hex(0xff8fa3, 0.55f));
}

// Faces: 36 x 22 design units, centred on the body where CharacterRest::face says.
constexpr Vec2 kFaceBox{36, 22};
constexpr float kEyeY = 8.5f;
// The eyes mirror each other about x = 18, the middle of the face box, where the mouths are
// centred as well.
constexpr float kEyes[2] = {11, 25};

void open_eyes(ShapeCanvas& c, Vec2 radii, float y = kEyeY) {
    for (float x : kEyes) {
        c.fill(Ellipse{{x, y}, radii}, kInk);
        // The glint is placed and sized by the radii, so it scales with the eye. It sits up and to
        // the right in both eyes rather than mirrored, as from a single light.
        c.fill(Circle{{x + radii.x * 0.33f, y - radii.y * 0.42f}, radii.x * 0.42f}, Color{1, 1, 1, 1});
    }
}

void smile(ShapeCanvas& c) {
    // With y running down, angles between 0 and pi lie below the centre, so this arc curves up at
    // its ends. The dizzy mouth uses the range from pi to 2 pi and turns down.
    c.fill(Arc{{18, 13}, 3.6f, 2.3f, 0.35f, kPi - 0.35f}, kInk);
}

void open_mouth(ShapeCanvas& c, Vec2 center, Vec2 radii) {
    const Ellipse mouth{center, radii};
    c.fill(mouth, kInk);
    c.with_clip(mouth, [&] {
        // The tongue's centre lies below the mouth's lower edge, and the clip keeps only its top.
        // For radii {4, 3} at y = 16.5 the centre is at 19.8 and the radius 3.2, so pink shows
        // from 16.6 down to the edge at 19.5.
        c.fill(Circle{{center.x, center.y + radii.y * 1.1f}, radii.x * 0.8f}, hex(0xff6f86));
    });
}

void paint_face_open(ShapeCanvas& c) {
    open_eyes(c, {4, 5.5f});
    smile(c);
}

void paint_face_blink(ShapeCanvas& c) {
    // A closed lid is the upper part of a circle; lowering the centre by 2 brings the arch back to
    // about the height of the open eyes.
    for (float x : kEyes) c.fill(Arc{{x, kEyeY + 2}, 3.6f, 2.4f, kPi + 0.4f, 2 * kPi - 0.4f}, kInk);
    smile(c);
}

void paint_face_fierce(ShapeCanvas& c) {
    // Shorter eyes set lower bring their tops from y = 3 down to 4.9, which makes room for the
    // brows slanting in towards the nose.
    open_eyes(c, {4, 4.6f}, kEyeY + 1);
    c.fill(Capsule{{5.5f, 2.2f}, {14.5f, 4.6f}, 1.3f}, kInk);
    c.fill(Capsule{{30.5f, 2.2f}, {21.5f, 4.6f}, 1.3f}, kInk);
    open_mouth(c, {18, 16.5f}, {4, 3});
}

void paint_face_ouch(ShapeCanvas& c) {
    // The two chevrons point at each other, which reads as eyes squeezed shut.
    c.fill(Chevron{{kEyes[0], kEyeY}, 6.5f, 9, 2.5f, {1, 0}}, kInk);
    c.fill(Chevron{{kEyes[1], kEyeY}, 6.5f, 9, 2.5f, {-1, 0}}, kInk);
    open_mouth(c, {18, 16.5f}, {4.4f, 3.4f});
}

void paint_face_dizzy(ShapeCanvas& c) {
    for (float x : kEyes) {
        c.fill(Arc{{x, kEyeY}, 4, 1.8f, 0, 1.6f * kPi}, kInk);
        // A smaller arc, set slightly to the right inside the larger open one, makes the pair read
        // as a spiral. Both eyes turn the same way.
        c.fill(Arc{{x + 0.4f, kEyeY}, 1.6f, 1.6f, kPi, 2.4f * kPi}, kInk);
    }
    c.fill(Arc{{18, 18.5f}, 3.4f, 2.2f, kPi + 0.45f, 2 * kPi - 0.45f}, kInk);
}

void paint_face_dead(ShapeCanvas& c) {
    for (float x : kEyes) {
        c.fill(Capsule{{x - 3.2f, kEyeY - 3.2f}, {x + 3.2f, kEyeY + 3.2f}, 1.3f}, kInk);
        c.fill(Capsule{{x + 3.2f, kEyeY - 3.2f}, {x - 3.2f, kEyeY + 3.2f}, 1.3f}, kInk);
    }
    c.fill(Capsule{{14.5f, 16.5f}, {21.5f, 16.5f}, 1.2f}, kInk);
}

void paint_face_wide(ShapeCanvas& c) {
    open_eyes(c, {4.5f, 6.2f}, kEyeY - 0.5f);
    c.fill(Ellipse{{18, 16.5f}, {2.4f, 2.8f}}, kInk);
}

// The mallet: 48 x 66 design units, the hand at kGrip.
constexpr Vec2 kToolBox{48, 66};
// The tool turns about this point: make_character_art derives the sprite's pivot from it, so
// moving it shifts both the painted hand and the centre of rotation.
constexpr Vec2 kGrip{24, 57};

void paint_tool(ShapeCanvas& c, const HeroStyle& style) {
    // The handle runs up to y = 24 while the head reaches down to 29; the head is filled later and
    // hides the joint.
    const Capsule handle{{kGrip.x, kGrip.y + 3}, {kGrip.x, 24}, 3.6f};
    const RoundedRect head{{4, 5}, {40, 24}, 8};
    const Circle hand{kGrip, 6.5f};
    c.fill(Capsule{handle.a, handle.b, handle.radius + kOutline}, kInk);
    c.fill(RoundedRect{{head.pos.x - kOutline, head.pos.y - kOutline},
                       {head.size.x + 2 * kOutline, head.size.y + 2 * kOutline},
                       head.radius.top_left + kOutline},
           kInk);
    c.fill(Circle{hand.center, hand.radius + kOutline}, kInk);

    c.fill(handle, Paint::linear({kGrip.x - 3, 0}, {kGrip.x + 3, 0}, style.grip, style.grip_shade));
    c.fill(head, Paint::linear({0, head.pos.y}, {0, head.pos.y + head.size.y},
                               {{0, style.head_light}, {0.5f, style.head_mid}, {1, style.head_dark}}));
    // The faces and the ring are plain rectangles with square corners; the clip gives them the
    // head's rounded outline.
    c.with_clip(head, [&] {
        // Darker striking faces at both ends and a gold ring where the handle goes in.
        for (float x : {head.pos.x, head.pos.x + head.size.x - 7})
            c.fill(RoundedRect{{x, head.pos.y}, {7, head.size.y}, 0}, hex(0x5d6782, 0.55f));
        c.fill(RoundedRect{{kGrip.x - 5.5f, head.pos.y}, {11, head.size.y}, 0},
               Paint::linear({0, head.pos.y}, {0, head.pos.y + head.size.y}, style.ring, style.ring_shade));
        c.inner_shadow(head, {.offset = {0, 2}, .blur = 2, .color = {1, 1, 1, 0.8f}});
    });
    c.fill(hand, Paint::radial({hand.center.x - 2, hand.center.y - 2.5f}, 8, kSkinLight, kSkinShade));
}

// Stars: 18 x 18 design units.
void paint_star(ShapeCanvas& c) {
    const platform::Star star{{9, 9}, 5, 7.5f, 3.6f, 1.2f};
    // The ink grows both radii by 1.8 instead of kOutline, since a 3.2 rim would be heavy on a
    // star of radius 7.5.
    c.fill(platform::Star{star.center, 5, star.outer_radius + 1.8f, star.inner_radius + 1.8f, 1.5f}, kInk);
    c.fill(star, Paint::linear({0, 2}, {0, 16}, hex(0xfff2a8), hex(0xffb82e)));
}

void paint_shadow(ShapeCanvas& c) {
    // Only the blurred shadow is drawn, and the ellipse itself is not filled, so the spot has no
    // hard edge.
    c.shadow(Ellipse{{32, 8}, {23, 3.6f}},
             {.offset = {0, 0}, .blur = 5, .color = {0.05f, 0.02f, 0.12f, 0.35f}});
}

// Hats: 44 x 30 design units, the bottom edge on the crown of the head, a little into it.
constexpr Vec2 kHatBox{44, 30};

// Each hat inks all its pieces before colouring them, as the body does. Hat::none draws nothing,
// and make_character_art makes no sprite for it.
void paint_hat(ShapeCanvas& c, const HeroStyle& style) {
    const Paint paint = Paint::linear({0, 2}, {0, 28}, style.hat_colour, style.hat_shade);
    switch (style.hat) {
        case Hat::none:
            return;
        case Hat::crown: {
            const Polygon crown{{{7, 27}, {6, 9}, {14, 17}, {22, 4}, {30, 17}, {38, 9}, {37, 27}},
                                platform::FillRule::nonzero,
                                1.5f};
            c.fill(Polygon{crown.points, crown.rule, crown.rounding + kOutline}, kInk);
            c.fill(crown, paint);
            for (float x : {14.0f, 22.0f, 30.0f}) c.fill(Circle{{x, 22}, 2.4f}, hex(0xff5b7f));
            return;
        }
        case Hat::leaf: {
            const Capsule stem{{22, 28}, {22, 15}, 1.8f};
            const Polygon leaves[2] = {
                {{{22, 16}, {11, 8}, {5, 12}, {12, 19}}, platform::FillRule::nonzero, 3},
                {{{22, 15}, {31, 4}, {40, 7}, {33, 17}}, platform::FillRule::nonzero, 3}};
            c.fill(Capsule{stem.a, stem.b, stem.radius + kOutline}, kInk);
            for (const Polygon& leaf : leaves)
                c.fill(Polygon{leaf.points, leaf.rule, leaf.rounding + kOutline}, kInk);
            c.fill(stem, style.hat_shade);
            for (const Polygon& leaf : leaves) c.fill(leaf, paint);
            return;
        }
        case Hat::flame: {
            const Polygon outer{{{22, 1}, {31, 13}, {33, 22}, {27, 29}, {17, 29}, {11, 22}, {14, 13}},
                                platform::FillRule::nonzero,
                                4};
            const Polygon inner{
                {{22, 11}, {27, 19}, {26, 26}, {18, 26}, {17, 19}}, platform::FillRule::nonzero, 3};
            c.fill(Polygon{outer.points, outer.rule, outer.rounding + kOutline}, kInk);
            c.fill(outer, Paint::linear({0, 1}, {0, 29}, style.hat_colour, style.hat_shade));
            c.fill(inner, hex(0xfff1a8));
            return;
        }
        case Hat::beanie: {
            const Ellipse dome{{22, 24}, {17, 15}};
            const RoundedRect cuff{{4, 21}, {36, 8}, 4};
            const Circle pom{{22, 7}, 5.5f};
            c.fill(grown(dome, kOutline), kInk);
            c.fill(Circle{pom.center, pom.radius + kOutline}, kInk);
            c.fill(RoundedRect{{cuff.pos.x - kOutline, cuff.pos.y - kOutline},
                               {cuff.size.x + 2 * kOutline, cuff.size.y + 2 * kOutline},
                               cuff.radius.top_left + kOutline},
                   kInk);
            // The dome is a full ellipse reaching y = 39, so it is cut at 24; otherwise its colour
            // would show below the cuff, which covers 21 to 29 and hides the cut.
            c.with_clip(RoundedRect{{0, 0}, {kHatBox.x, 24}, 0}, [&] { c.fill(dome, paint); });
            c.fill(cuff, Paint::linear({0, 21}, {0, 29}, kWhite, hex(0xd8e4f4)));
            c.fill(pom, Paint::radial({20, 5}, 7, kWhite, hex(0xd8e4f4)));
            return;
        }
    }
}

// Turns a box in design units into a size in world units: at 100 units to the world unit, the
// body's 68 x 60 comes out near 0.79 x 0.7. The pivot is a fraction of the box counted from the
// bottom, so {0.5, 0} is the middle of the lower edge.
platform::Sprite hero_sprite(std::string name, Vec2 box, Vec2 pivot, Drawing draw) {
    return painted({.name = std::move(name),
                    .size = box * (1 / kHeroDesignUnits),
                    .pivot = pivot,
                    .design_units = kHeroDesignUnits},
                   draw);
}

platform::Sprite face(const std::string& name, Drawing draw) {
    return hero_sprite("hero_face_" + name, kFaceBox, {0.5f, 0.5f}, draw);
}

// With a null sprite this makes a bare object for grouping, without a renderer, and the order goes
// unused.
platform::Object& part(platform::Object& parent, const char* name, platform::Vec2 at, platform::Sprite sprite,
                       int order) {
    platform::Object& o = parent.scene().create(name, &parent);
    o.set_local_position({at.x, at.y, 0});
    if (sprite) {
        auto& r = o.add<platform::SpriteRenderer>(std::move(sprite));
        r.sorting_layer = kCharacterLayer;
        r.order = order;
    }
    return o;
}

}  // namespace

HeroStyle classic_hero() {
    // The name must not be null, as make_character_art builds a std::string from it. Exactly
    // "classic" gives sprite names without a suffix.
    return {.name = "classic",
            .band = hex(0xf0505a),
            .band_shade = hex(0xc1303d),
            .feet = hex(0x5a4a86),
            .feet_shade = hex(0x3b2f5c),
            .head_light = hex(0xf4f7fc),
            .head_mid = hex(0xb8c2d6),
            .head_dark = hex(0x7f8aa3),
            .ring = hex(0xffd66b),
            .ring_shade = hex(0xe09a1f),
            .grip = hex(0xd99a62),
            .grip_shade = hex(0x8e5631)};
}

CharacterArt make_character_art(const HeroStyle& style) {
    CharacterArt art;
    // The classic look keeps its sprites' old names; another look's carry its name.
    const std::string suffix = std::string(style.name) == "classic" ? "" : std::string("_") + style.name;
    // The lambda keeps its own copy of the style, so it doesn't rely on the caller's reference.
    art.body = hero_sprite("hero_body" + suffix, kBodyBox, {0.5f, 0},
                           [style](ShapeCanvas& c) { paint_body(c, style); });
    art.face_open = face("open", paint_face_open);
    art.face_blink = face("blink", paint_face_blink);
    art.face_fierce = face("fierce", paint_face_fierce);
    art.face_ouch = face("ouch", paint_face_ouch);
    art.face_dizzy = face("dizzy", paint_face_dizzy);
    art.face_dead = face("dead", paint_face_dead);
    art.face_wide = face("wide", paint_face_wide);
    // The grip is measured from the top and the pivot from the bottom, hence the 1 - y: {24, 57}
    // in a 48 x 66 box becomes about {0.5, 0.14}.
    art.tool = hero_sprite("hero_mallet" + suffix, kToolBox, {kGrip.x / kToolBox.x, 1 - kGrip.y / kToolBox.y},
                           [style](ShapeCanvas& c) { paint_tool(c, style); });
    if (style.hat != Hat::none)
        art.hat = hero_sprite("hero_hat" + suffix, kHatBox, {0.5f, 0},
                              [style](ShapeCanvas& c) { paint_hat(c, style); });
    art.star = hero_sprite("hero_stun_star", {18, 18}, {0.5f, 0.5f}, paint_star);
    art.shadow = hero_sprite("hero_shadow", {64, 16}, {0.5f, 0.5f}, paint_shadow);
    return art;
}

void build_character_visual(platform::Object& holder, const CharacterArt& art) {
    // The shadow hangs from the holder and not from the rig, so moving or squashing the rig leaves
    // it on the ground. Orders run from shadow 0 through body 2, face and hat 3 and tool 4 to
    // stars 5.
    part(holder, "Shadow", {0, 0.01f}, art.shadow, 0);
    platform::Object& rig = part(holder, "Rig", {}, nullptr, 0);
    platform::Object& body = part(rig, "Body", {}, art.body, 2);
    part(body, "Face", CharacterRest::face, art.face_open, 3);
    // Always there, so that a look put on later has its place; with no sprite it draws nothing.
    auto& hat = part(body, "Hat", CharacterRest::hat, nullptr, 0).add<platform::SpriteRenderer>(art.hat);
    // The null sprite made part() skip the renderer, so the layer and order are set here. Sharing
    // order 3 with the face does no harm at rest: the face ends near 0.45 and the hat starts at
    // 0.56.
    hat.sorting_layer = kCharacterLayer;
    hat.order = 3;
    part(rig, "Tool", CharacterRest::tool, art.tool, 4).set_local_rotation(CharacterRest::tool_rotation);
    platform::Object& stars = part(rig, "Stars", CharacterRest::stars, nullptr, 0);
    const char* names[] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) {
        // Spreads the stars 120 degrees apart on a flat ellipse: (0.24, 0), then about (-0.12,
        // 0.06) and (-0.12, -0.06).
        const float a = 2 * kPi * static_cast<float>(i) / 3;
        part(stars, names[i],
             {CharacterRest::star_orbit_x * std::cos(a), CharacterRest::star_orbit_y * std::sin(a)}, art.star,
             5);
    }
    stars.set_active(false);
}

}  // namespace scene
