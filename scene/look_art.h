#pragma once
// What each look draws: the hero looks' sprites and the column themes' slabs, block colours and
// backdrops. Made once with the scene; every picture is painted only when first drawn.

#include <memory>
#include <string>
#include <vector>

#include "game/economy/wardrobe.h"
#include "platform/draw/sprite.h"
#include "platform/math.h"
#include "platform/object_template.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"

namespace scene {

struct HeroLookArt {
    std::string id;
    CharacterArt art;
};

struct ThemeArt {
    std::string id;
    std::shared_ptr<const BlockArt> blocks;  // the column's, with the theme's slab
    std::vector<platform::Color> palette;    // as many colours as the classic one: the same draws
    std::vector<platform::Sprite> backdrop;  // in order of descent
    // Each level's block templates, in the column's order of levels.
    std::vector<std::vector<platform::ObjectTemplate>> levels;
};

struct LookArt {
    std::vector<Look> looks;  // the wardrobe's, in the looks page's order
    std::vector<HeroLookArt> heroes;
    std::vector<ThemeArt> themes;

    const HeroLookArt* hero(const std::string& id) const;
    const ThemeArt* theme(const std::string& id) const;
};

// The classic hero, blocks and backdrop are the ones the scene already has: the classic looks paint
// nothing more.
LookArt make_look_art(const CharacterArt& classic_hero, std::shared_ptr<const BlockArt> classic_blocks,
                      std::vector<platform::Sprite> classic_backdrop);

}  // namespace scene
