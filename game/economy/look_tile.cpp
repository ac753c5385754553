/*
 * Turns the wardrobe's answers about one look into the tile's words, sprites and coin icon. Show
 * keeps no state of its own and runs on activation, on each frame and after a press, so a purchase
 * made elsewhere is picked up by polling. An id the wardrobe does not know leaves the tile as it
 * was.
 */
#include "game/economy/look_tile.h"

#include <string>
#include <utility>

#include "game/economy/wardrobe.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {
constexpr float kBesideCoin = 22;  // reference pixels right of the plate's middle
}  // namespace

void LookTile::Press() {
    if (Wardrobe* wardrobe = Wardrobe::instance.get()) wardrobe->Press(look);
    Show();
}

void LookTile::Show() {
    const Wardrobe* wardrobe = Wardrobe::instance.get();
    const Look* shown = wardrobe ? wardrobe->Find(look) : nullptr;
    if (!shown) return;
    const bool owned = wardrobe->Owns(*shown);
    // Find and Worn both point into the wardrobe's Looks, so equal addresses mean the same look.
    const bool worn = owned && wardrobe->Worn(shown->kind) == shown;
    if (platform::UiText* text = state.get()) {
        std::string said = worn ? "WORN" : owned ? "USE" : std::to_string(shown->price);
        if (text->text != said) text->text = std::move(said);
    }
    if (platform::UiImage* image = tile.get()) image->sprite = worn ? tile_worn : tile_plain;
    // The icon belongs on exactly when the look is not owned; active equal to owned means it is in
    // the wrong state.
    if (platform::Object* icon = coin.get(); icon && icon->active_self() == owned) icon->set_active(!owned);
    // A price stands right of its coin; a word stands in the middle.
    if (platform::UiText* text = state.get())
        if (auto* rect = text->object().get<platform::UiRect>()) rect->position.x = owned ? 0 : kBesideCoin;
    if (platform::UiImage* image = plate.get())
        image->sprite = worn                          ? worn_plate
                        : owned                       ? owned_plate
                        : wardrobe->CanAfford(*shown) ? buy_plate
                                                      : unaffordable_plate;
}
