#include "game/economy/look_tile.h"

#include <string>
#include <utility>

#include "game/economy/wardrobe.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

void LookTile::Press() {
    if (Wardrobe* wardrobe = Wardrobe::instance.get()) wardrobe->Press(look);
    Show();
}

void LookTile::Show() {
    const Wardrobe* wardrobe = Wardrobe::instance.get();
    const Look* shown = wardrobe ? wardrobe->Find(look) : nullptr;
    if (!shown) return;
    const bool owned = wardrobe->Owns(*shown);
    const bool worn = owned && wardrobe->Worn(shown->kind) == shown;
    if (platform::UiText* text = state.get()) {
        std::string said = worn ? "WORN" : owned ? "USE" : std::to_string(shown->price);
        if (text->text != said) text->text = std::move(said);
    }
    if (platform::UiImage* image = tile.get()) image->sprite = worn ? tile_worn : tile_plain;
    if (platform::Object* icon = coin.get(); icon && icon->active_self() == owned) icon->set_active(!owned);
    if (platform::UiImage* image = plate.get())
        image->sprite = worn                          ? worn_plate
                        : owned                       ? owned_plate
                        : wardrobe->CanAfford(*shown) ? buy_plate
                                                      : unaffordable_plate;
}
