/*
 * Redraws the whole heart row from a count on each setHeart call, so no earlier state matters, and
 * then decides whether the potion button shows. At its start it takes the count from the
 * character, if there is one.
 */
#include "game/character/health_control.h"

#include <algorithm>

#include "game/character/charactor_control.h"
#include "game/flow/game_manager.h"
#include "game/persistence/save_system.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"

namespace {
constexpr int kSlots = CharactorControl::kFullHearts;  // hearts are lost from slot 0 onward
}

void Health_Control::on_start() {
    ResetHeart();
}

void Health_Control::ResetHeart() {
    if (CharactorControl* character = CharactorControl::instance.get()) setHeart(character->Heart);
}

void Health_Control::setHeart(int amount) {
    if (amount > kSlots) {
        platform::log::error("Invalid Heart amount");
        return;
    }
    for (int slot = 0; slot < kSlots; ++slot) setEmptyHeart(slot);
    // With amount 2 the fill starts at slot 3 - 2 = 1, so slots 1 and 2 are full and slot 0 stays
    // empty. A negative amount counts as 0.
    for (int slot = kSlots - std::max(amount, 0); slot < kSlots; ++slot) setFullHeart(slot);

    GameManager* manager = GameManager::instance.get();
    platform::Object* potion = manager ? manager->Potion.get() : nullptr;
    // At zero hearts the button keeps whatever state it had.
    if (!potion || amount <= 0) return;
    potion->set_active(amount < kSlots && storedPotions() > 0);
}

int Health_Control::storedPotions() {
    Save_system* save = Save_system::instance.get();
    if (!save) return 0;
    return save->Load_itemAmount(Save_system::ItemName::HealthPotion);
}

void Health_Control::setFullHeart(int position) {
    setSlot(position, FullHeart);
}

void Health_Control::setEmptyHeart(int position) {
    setSlot(position, EmptyHeart);
}

void Health_Control::setSlot(int position, const platform::Sprite& picture) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    platform::Object* slot = position >= 0 ? object().child(static_cast<std::size_t>(position)) : nullptr;
    if (!slot) return;
    if (platform::UiImage* image = slot->get_in_children<platform::UiImage>()) image->sprite = picture;
}
