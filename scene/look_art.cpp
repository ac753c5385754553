/*
 * Holds the list of looks a player can have, with their prices, and turns the hero and theme
 * styles into finished art. A style starts from the classic one and changes its colours and a few
 * shapes. make_look_art puts the classic art it is given first in each list, then paints the
 * others, building a full set of block templates for every theme. Finished art is found again by
 * its id string, which therefore has to be spelt the same in the catalogue and in the style
 * tables.
 */
#include "scene/look_art.h"

#include <utility>

#include "scene/art/background_art.h"
#include "scene/art/painter.h"
#include "scene/column_setup.h"

namespace scene {

namespace {

using platform::Color;
using Level = Save_system::DifficultyLevel;

// Prices against what a run pays (the rates are 0.75% to 1.5% of the score): the bot's flawless runs
// of 40 blocks paid 7 to 39 coins across the levels, of 80 blocks 22 to 54. The first look costs about
// ten runs; each after it about twice the one before, so that a player of ten runs a day (some 300
// coins, less what the items take) has one to save for for five weeks or so: 11,100 coins in all.
std::vector<Look> catalogue() {
    using Kind = Look::Kind;
    // The two classic looks cost nothing. The heroes add up to 6,300 coins and the themes to
    // 4,800, which gives the 11,100 above; a changed price changes that sum and the weeks of
    // saving.
    return {
        {"Classic", "Classic", Kind::hero, 0},    {"Ember", "Ember", Kind::hero, 300},
        {"Frost", "Frost", Kind::hero, 600},      {"Sprout", "Sprout", Kind::hero, 1000},
        {"Ninja", "Ninja", Kind::hero, 1600},     {"Royal", "Royal", Kind::hero, 2800},
        {"Daylight", "Daylight", Kind::theme, 0}, {"Quarry", "Quarry", Kind::theme, 800},
        {"Timber", "Timber", Kind::theme, 1600},  {"Crystal", "Crystal", Kind::theme, 2400},
    };
}

// Starts from the classic hero, so whatever is not set here, such as the grip, keeps its classic
// value. The colours are 0xRRGGBB numbers in a fixed order that the compiler cannot check, since
// they all have the same type. Leaving out the last three arguments gives a hero without a hat.
HeroStyle style(const char* name, std::uint32_t band, std::uint32_t band_shade, std::uint32_t feet,
                std::uint32_t feet_shade, std::uint32_t head_light, std::uint32_t head_mid,
                std::uint32_t head_dark, std::uint32_t ring, std::uint32_t ring_shade, Hat hat = Hat::none,
                std::uint32_t hat_colour = 0, std::uint32_t hat_shade = 0) {
    HeroStyle s = classic_hero();
    s.name = name;
    s.band = hex(band);
    s.band_shade = hex(band_shade);
    s.feet = hex(feet);
    s.feet_shade = hex(feet_shade);
    s.head_light = hex(head_light);
    s.head_mid = hex(head_mid);
    s.head_dark = hex(head_dark);
    s.ring = hex(ring);
    s.ring_shade = hex(ring_shade);
    s.hat = hat;
    s.hat_colour = hex(hat_colour);
    s.hat_shade = hex(hat_shade);
    return s;
}

// The other hero looks, in the catalogue's order after Classic: outfit, hammer head, hat.
std::vector<std::pair<const char*, HeroStyle>> hero_styles() {
    // Built ahead of the list because style() has no arguments for the grip, which is set here to
    // the same two colours as the band.
    HeroStyle ninja = style("ninja", 0x3a3552, 0x1f1b30, 0x2b2740, 0x17142a, 0x8a86a6, 0x4f4a6c, 0x2a2640,
                            0xff5a74, 0xb8223a);
    ninja.grip = hex(0x3a3552);
    ninja.grip_shade = hex(0x1f1b30);
    return {
        {"Ember", style("ember", 0xff8a2a, 0xd0561a, 0x7a2e2e, 0x4e1c1c, 0xffd08a, 0xff8a3d, 0xb4451f,
                        0xfff0a0, 0xffb82e, Hat::flame, 0xffb02e, 0xf0402a)},
        {"Frost", style("frost", 0x6fd3ff, 0x2f8fd0, 0x3f6fa8, 0x274a78, 0xffffff, 0xcdeeff, 0x8ac4e8,
                        0xc8f4ff, 0x7cc8ee, Hat::beanie, 0x52b6ff, 0x2d7fc0)},
        {"Sprout", style("sprout", 0x5ccf6e, 0x2f9a48, 0x6b4a2b, 0x452f1a, 0xe0b07a, 0xb07a45, 0x7a4f28,
                         0x9ee06a, 0x55a83a, Hat::leaf, 0x7ddc6a, 0x3e9a3a)},
        {"Ninja", ninja},
        {"Royal", style("royal", 0xa05ae0, 0x6c31a8, 0x3a2a6e, 0x241a48, 0xfff0b0, 0xffc940, 0xc98a16,
                        0xff6b8a, 0xc23a5a, Hat::crown, 0xffe070, 0xe0a018)},
    };
}

// What sets a theme apart from the classic one: the slab's material, the block colours and the
// backdrop. The id serves both as the key for LookArt::theme and as the name handed to slab_body.
struct ThemeStyle {
    const char* id;
    SlabMaterial material;
    std::vector<Color> palette;  // six, as light as the classic ones so the white symbols read as well
    Backdrop backdrop;
};

Backdrop backdrop(const char* name, std::array<std::uint32_t, 8> ramp, std::uint32_t rock,
                  std::uint32_t deep_rock, std::uint32_t rim, std::uint32_t deep_rim) {
    // One offset for each of the eight ramp colours, rising from 0 to 1, so a theme chooses
    // colours but not where they fall: the fourth colour of any theme lands at 0.38. The count
    // must match the ramp's, as the loop below uses one index for both.
    constexpr float kOffsets[8] = {0, 0.15f, 0.27f, 0.38f, 0.47f, 0.62f, 0.80f, 1};
    Backdrop b = classic_backdrop();
    b.name = std::string(name) + "_";
    for (std::size_t i = 0; i < ramp.size(); ++i) b.ramp[i] = {kOffsets[i], hex(ramp[i])};
    b.rock = hex(rock);
    b.deep_rock = hex(deep_rock);
    b.rim = hex(rim);
    b.deep_rim = hex(deep_rim);
    return b;
}

std::vector<ThemeStyle> theme_styles() {
    return {
        {"Quarry",
         SlabMaterial::stone,
         {hex(0xf07a5a), hex(0xe8a93c), hex(0x62c98e), hex(0x5aa8e0), hex(0xa48ae0), hex(0xe882a4)},
         backdrop("quarry", {0xe9a86a, 0xf6cf9a, 0xd98a6a, 0x9a4f4a, 0x6a3540, 0x4a2634, 0x2e1a28, 0x170e18},
                  0x2a1620, 0x140a12, 0x7a4036, 0x5a2a2a)},
        {"Timber",
         SlabMaterial::wood,
         {hex(0xff8660), hex(0xf4b24a), hex(0x72d48a), hex(0x58b4e4), hex(0xae92f2), hex(0xf48ab2)},
         backdrop("timber", {0x6fc8a0, 0xb6e6c0, 0x7fb89a, 0x3f7a64, 0x28584a, 0x1c4238, 0x122e28, 0x0a1a18},
                  0x10281f, 0x08160f, 0x3c6a4a, 0x2a5a4e)},
        {"Crystal",
         SlabMaterial::crystal,
         {hex(0xff6f8a), hex(0xffbe48), hex(0x3fdcbc), hex(0x4aa6ff), hex(0x9a7cff), hex(0xff72d2)},
         backdrop("crystal", {0x6a7ef0, 0xa8c0ff, 0x9a86f0, 0x6a4ac0, 0x48308e, 0x34226e, 0x22164e, 0x120a30},
                  0x1e1240, 0x0e0822, 0x6a4ad0, 0x3a2a8a)},
    };
}

// One inner list for each difficulty, from Easy at index 0 to Impossible at index 3. Code that
// picks a list by index depends on this order.
std::vector<std::vector<platform::ObjectTemplate>> level_set(const std::shared_ptr<const BlockArt>& blocks) {
    std::vector<std::vector<platform::ObjectTemplate>> out;
    for (Level level : {Level::Easy, Level::Normal, Level::Hard, Level::Impossible})
        out.push_back(level_templates(level, blocks));
    return out;
}

}  // namespace

// Gives null for an unknown id, so callers must check. The pointer leads into the heroes vector
// and stops being valid if that vector grows or is destroyed; the same holds for theme() and its
// vector.
const HeroLookArt* LookArt::hero(const std::string& id) const {
    for (const HeroLookArt& h : heroes)
        if (h.id == id) return &h;
    return nullptr;
}

const ThemeArt* LookArt::theme(const std::string& id) const {
    for (const ThemeArt& t : themes)
        if (t.id == id) return &t;
    return nullptr;
}

// In this function classic_hero and classic_backdrop are the finished art passed in, and they hide
// the functions of the same names that the style helpers above call.
LookArt make_look_art(const CharacterArt& classic_hero, std::shared_ptr<const BlockArt> classic_blocks,
                      std::vector<platform::Sprite> classic_backdrop) {
    LookArt art;
    art.looks = catalogue();
    art.heroes.push_back({"Classic", classic_hero});
    for (const auto& [id, hero] : hero_styles()) art.heroes.push_back({id, make_character_art(hero)});
    art.themes.push_back({"Daylight", classic_blocks, block_palette(), std::move(classic_backdrop),
                          level_set(classic_blocks)});
    for (const ThemeStyle& theme : theme_styles()) {
        // Each theme works on its own copy of the classic block art and replaces only the body, so
        // the rest of the art stays as in the classic set and the classic blocks are not altered.
        auto blocks = std::make_shared<BlockArt>(*classic_blocks);
        blocks->body = slab_body(theme.material, theme.id);
        // From here the art is read-only, and the theme's entry and its block templates are given
        // the same object.
        std::shared_ptr<const BlockArt> shared = std::move(blocks);
        art.themes.push_back(
            {theme.id, shared, theme.palette, make_background_art(theme.backdrop), level_set(shared)});
    }
    return art;
}

}  // namespace scene
