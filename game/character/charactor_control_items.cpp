// The two items that act on the character: the health potion gives back a heart, and the boost
// starter breaks the blocks below by itself, one every kBoostStep scaled seconds at double speed.

#include "game/audio/sound_names.h"
#include "game/blocks/block_controller.h"
#include "game/blocks/i_block.h"
#include "game/character/character_animation_names.h"
#include "game/character/charactor_control.h"
#include "game/character/health_control.h"
#include "game/flow/game_manager.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/live_object.h"
#include "game/persistence/save_system.h"
#include "game/scoring/score_controller.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace {

constexpr float kPotionDrop = 1.8f;  // world units below the effect template's own position
constexpr float kBoostStep = 0.3f;   // scaled seconds between two slides

// Spends one of an owned item and stores the count. With none owned (a button still showing, or
// pressed twice in one frame) nothing is spent and false comes back: a count never goes below 0.
bool SpendItem(int& count, Save_system::ItemName kind) {
    if (count <= 0) return false;
    --count;
    if (Save_system* save = Save_system::instance.get()) save->Save_item(kind, count);
    return true;
}

void Hide(const platform::Handle<platform::Object>& button) {
    if (platform::Object* shown = button.get()) shown->set_active(false);
}

// The game manager owns the time scale: it stays 0 while a dialog holds the game.
void RefreshTimeScale() {
    if (GameManager* manager = GameManager::instance.get()) manager->RefreshTimeScale();
}

int RunBlockCount() {
    const ScoreController* score = ScoreController::instance.get();
    return score ? score->BlockCount : 0;
}

}  // namespace

void CharactorControl::Charactor_Health() {
    GameManager* manager = GameManager::instance.get();
    // A dead character drinks nothing: the potion would be spent and the character stay dead.
    if (!manager || PlayerDeath) return;
    const int before = manager->HealthPotion;
    const bool spent = SpendItem(manager->HealthPotion, Save_system::ItemName::HealthPotion);
    if (before <= 1) Hide(manager->Potion);
    if (!spent) return;
    // At full hearts the potion is spent for nothing.
    if (Heart >= kFullHearts) return;
    PlaySound(sound_name::kDrinkPotion);
    if (HealthPrefab) {
        platform::Object& effect = scene().instantiate(HealthPrefab, object());
        const platform::Vec3 p = effect.local_position();
        effect.set_local_position({p.x, p.y - kPotionDrop, p.z});
    }
    ++Heart;
    if (health_control) health_control->setHeart(Heart);
}

void CharactorControl::Booster() {
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    if (!SpendItem(manager->BoostStarter, Save_system::ItemName::BoostStarter)) {
        Hide(manager->Booster);
        return;
    }
    CanAttack = false;
    // Strikes are shut for the whole boost, so a knife already coming could not be answered.
    if (FlyingKnifeGenerator* knives = FlyingKnifeGenerator::instance.get()) knives->ClearAllObject();
    start_routine(runBooster());
}

int CharactorControl::DrawBoostTarget() {
    // A reversed or empty range (MaxBoost not above MinBoost) gives MinBoost, never a reversed draw.
    if (MaxBoost <= MinBoost) return MinBoost;
    return scene().random().range_int(MinBoost, MaxBoost);
}

platform::Routine CharactorControl::runBooster() {
    const std::uint32_t run = BoostGeneration;
    Boosting = true;
    RefreshTimeScale();
    IBlock::Direction direction = IBlock::Direction::left;
    const int target = DrawBoostTarget();
    // Counted from the boost's start, so a starter used in the middle of a run runs its whole course.
    const int startCount = RunBlockCount();
    while (true) {
        // Cancelled (a restart, the menu): the cancel has done everything, and a later boost is not ours.
        if (run != BoostGeneration) co_return;
        if (RunBlockCount() - startCount > target || !Boosting) {
            CancelBoost();
            co_return;
        }
        platform::Object* block = liveObject(ActiveBlock);
        BlockController* column = BlockController::instance.get();
        if (block && column) {
            ResetAllTrigger();
            SetTrigger(character_anim::kTapHit);
            ShakeCamera();
            column->Slide(*block, direction);
            direction =
                direction == IBlock::Direction::left ? IBlock::Direction::right : IBlock::Direction::left;
        }
        co_await platform::wait_seconds(kBoostStep);
    }
}

void CharactorControl::CancelBoost() {
    CanAttack = true;
    Boosting = false;
    ++BoostGeneration;  // every boost routine under way ends at its next step
    RefreshTimeScale();
}
