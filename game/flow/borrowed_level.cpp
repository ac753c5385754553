/*
 * Swaps the stored difficulty for a lent one and back: from Lend to GiveBack the store holds the
 * lent level and playerLevel_ keeps the player's own, with lent_ guarding against a second lend or
 * return.
 */
#include "game/flow/borrowed_level.h"

#include "game/flow/flow_shown.h"
#include "game/persistence/save_system.h"

bool BorrowedLevel::Lend(int level) {
    Save_system* save = Save_system::instance.get();
    if (!save || lent_) return false;
    // Read first, as the next save overwrites it.
    playerLevel_ = static_cast<int>(save->LoadDifficulty());
    save->SaveDifficulty(level);
    lent_ = true;
    return true;
}

void BorrowedLevel::GiveBack() {
    if (!lent_) return;
    lent_ = false;
    if (Save_system* save = Save_system::instance.get()) save->SaveDifficulty(playerLevel_);
}

BorrowedLevel::End BorrowedLevel::Ended() const {
    const GameManager* manager = GameManager::instance.get();
    if (!lent_ || !manager) return End::running;
    if (resultShown(*manager)) return End::result;
    return menuShown(*manager) ? End::menu : End::running;
}
