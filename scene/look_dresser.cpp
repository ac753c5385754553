/*
 * Dresses the scene in the looks the wardrobe reports as worn. Dress runs at start and can be
 * called again: it sets the hero's sprites, then swaps the column's block templates, colours and
 * backdrop. Looks with a price are also queued for painting ahead, once each. A missing hero look
 * does not stop the theme from going on.
 */
#include "scene/look_dresser.h"

#include <algorithm>

#include "game/blocks/block_controller.h"
#include "game/economy/wardrobe.h"
#include "game/presentation/background_generator.h"
#include "platform/draw/paint_ahead.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"

namespace scene {

namespace {

void set_sprite(platform::Object* part, const platform::Sprite& sprite) {
    if (!part) return;
    if (auto* renderer = part->get<platform::SpriteRenderer>()) renderer->sprite = sprite;
}

// Hat is looked up under Body, Body and Tool under Rig, so these names must match the built tree.
// A part not found is passed as null and skipped.
void put_on(platform::Object& hero, const CharacterArt& look) {
    platform::Object* rig = hero.find_child("Rig");
    platform::Object* body = rig ? rig->find_child("Body") : nullptr;
    set_sprite(body, look.body);
    set_sprite(body ? body->find_child("Hat") : nullptr, look.hat);
    set_sprite(rig ? rig->find_child("Tool") : nullptr, look.tool);
}

}  // namespace

bool LookDresser::Listed(const Look& look) {
    // Hero and theme looks share this list, keyed by id alone.
    if (look.price <= 0 || std::find(listed_.begin(), listed_.end(), look.id) != listed_.end()) return false;
    listed_.push_back(look.id);
    return true;
}

void LookDresser::Dress() {
    const Wardrobe* wardrobe = Wardrobe::instance.get();
    if (!wardrobe || !art) return;
    platform::PaintAhead& ahead = scene().system<platform::PaintAhead>();
    if (const Look* worn = wardrobe->Worn(Look::Kind::hero))
        if (const HeroLookArt* look = art->hero(worn->id)) {
            for (const auto& handle : heroes)
                if (platform::Object* hero = handle.get()) put_on(*hero, look->art);
            // Painted over the menu's frames, not in the run's first strike.
            if (Listed(*worn))
                for (const platform::Sprite& s : {look->art.body, look->art.tool, look->art.hat})
                    if (s) ahead.world_sprite(s);
        }
    const Look* worn = wardrobe->Worn(Look::Kind::theme);
    const ThemeArt* theme = worn ? art->theme(worn->id) : nullptr;
    if (!theme) return;
    if (Listed(*worn)) {
        ahead.world_sprite(theme->blocks->body);
        for (const platform::Sprite& s : theme->backdrop) ahead.world_sprite(s);
    }
    // The level lists match the controller's four fields by position; any other count leaves
    // blocks and colours as they are.
    if (BlockController* blocks = column.get(); blocks && theme->levels.size() == 4) {
        blocks->EasyBlock = theme->levels[0];
        blocks->NormalBlock = theme->levels[1];
        blocks->HardBlock = theme->levels[2];
        blocks->ImpossibleBlock = theme->levels[3];
        if (theme->palette.size() == blocks->BlockColor.size()) blocks->BlockColor = theme->palette;
    }
    // Replaced only by a list of equal length, so an index into the old one still fits.
    if (BackgroundGenerator* backdrop = background.get();
        backdrop && theme->backdrop.size() == backdrop->Background_Sprite.size())
        backdrop->Background_Sprite = theme->backdrop;
}

}  // namespace scene
