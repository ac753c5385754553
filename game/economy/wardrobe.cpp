/*
 * Answers which looks are owned, worn and affordable, and carries out a press on one. Ownership
 * and choice are asked of the save system each time and not cached here, so the queries see what
 * Press and Wear last stored. Press takes one of three paths: wear an owned look, show a brief
 * note when the wallet cannot pay, or buy and wear.
 */
#include "game/economy/wardrobe.h"

#include <algorithm>
#include <string_view>

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/economy/coin_handler.h"
#include "game/instance.h"
#include "game/persistence/save_system.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace {

constexpr float kNotEnoughShown = 1.4f;  // real seconds, as the shop's

const char* KeyOf(Look::Kind kind) {
    return kind == Look::Kind::hero ? Save_system::kHeroLook : Save_system::kColumnTheme;
}

// Split by hand: a string stream would bring the streams' library into the page for this one loop.
bool Listed(std::string_view list, std::string_view id) {
    // Whole entries are compared, so "red" is not found in "darkred,blue". An empty list counts as
    // one empty entry and matches only an empty id.
    while (true) {
        const std::size_t comma = list.find(',');
        if (list.substr(0, comma) == id) return true;
        if (comma == std::string_view::npos) return false;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string lookControlName(const Look& look) {
    return "Look_" + look.id;
}

void Wardrobe::on_created() {
    publishInstance(instance, *this);
}

void Wardrobe::on_removed() {
    withdrawInstance(instance, *this);
}

const Look* Wardrobe::Find(const std::string& id) const {
    // The result points into Looks, so it must not be kept across a change to that vector.
    const auto it = std::find_if(Looks.begin(), Looks.end(), [&](const Look& l) { return l.id == id; });
    return it == Looks.end() ? nullptr : &*it;
}

std::string Wardrobe::StoredOwned() const {
    Save_system* save = Save_system::instance.get();
    return save ? save->LoadString(Save_system::kLooksOwned) : std::string();
}

bool Wardrobe::Owns(const Look& look) const {
    return look.price <= 0 || Listed(StoredOwned(), look.id);
}

const Look* Wardrobe::Worn(Look::Kind kind) const {
    const Look* first = nullptr;
    for (const Look& look : Looks)
        if (look.kind == kind && !first) first = &look;
    Save_system* save = Save_system::instance.get();
    if (!save || !save->HasKey(KeyOf(kind))) return first;
    const std::string chosen = save->LoadString(KeyOf(kind));
    const Look* look = Find(chosen);
    // The stored id may be unknown, of the other kind or not owned; each case falls back to the
    // kind's first look.
    if (look && look->kind == kind && Owns(*look)) return look;
    return first;
}

std::vector<std::string> Wardrobe::Owned() const {
    // Read once for the whole loop, where calling Owns would load the list again for each priced
    // look.
    const std::string stored = StoredOwned();
    std::vector<std::string> owned;
    for (const Look& look : Looks)
        if (look.price <= 0 || Listed(stored, look.id)) owned.push_back(look.id);
    return owned;
}

bool Wardrobe::CanAfford(const Look& look) const {
    const Coin_Handler* wallet = Coin_Handler::Instance.get();
    // No wallet means nothing can be afforded; Press relies on this when it pays.
    return wallet && wallet->CheckCoin(look.price);
}

void Wardrobe::Press(const std::string& id) {
    const Look* look = Find(id);
    Save_system* save = Save_system::instance.get();
    if (!look || !save) return;
    if (Owns(*look)) {
        Wear(*look);
        return;
    }
    if (!CanAfford(*look)) {
        if (platform::Object* note = NotEnough.get()) note->set_active(true);
        // Set, not added to, so another failed press restarts the full 1.4 seconds.
        not_enough_left_ = kNotEnoughShown;
        return;
    }
    {
        // The price, the look and wearing it reach the disk as one save: coins are never spent for
        // nothing. A list the game cannot read keeps what it holds; the look is added after it.
        platform::PrefStore::Batch together(scene().prefs());
        // CanAfford has just returned true, so the wallet is there.
        Coin_Handler::Instance.get()->UseCoin(look->price);
        const std::string stored = StoredOwned();
        // With "a,b" stored, buying c writes "a,b,c"; the first purchase writes the id alone,
        // without a leading comma.
        save->SaveString(Save_system::kLooksOwned, stored.empty() ? look->id : stored + "," + look->id);
        save->SaveString(KeyOf(look->kind), look->id);
    }
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kPurchase);
    // Raised after the batch has closed, so a listener that asks Worn gets the new look.
    on_changed.raise();
}

void Wardrobe::Wear(const Look& look) {
    // Used without a check: Press, the caller, has already returned if there is no save system.
    Save_system* save = Save_system::instance.get();
    // Pressing the look already worn neither writes nor raises the event.
    if (Worn(look.kind) == &look) return;
    save->SaveString(KeyOf(look.kind), look.id);
    on_changed.raise();
}

void Wardrobe::on_frame() {
    if (not_enough_left_ <= 0) return;
    not_enough_left_ -= time().unscaled_delta;
    if (not_enough_left_ <= 0)
        if (platform::Object* note = NotEnough.get()) note->set_active(false);
}
