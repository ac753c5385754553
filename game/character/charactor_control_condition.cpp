#include <algorithm>

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/character/character_animation_names.h"
#include "game/character/charactor_control.h"
#include "game/character/health_control.h"
#include "game/flow/game_manager.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/spike_handler.h"
#include "game/input/swipe_detector.h"
#include "game/instance.h"
#include "game/persistence/save_system.h"
#include "game/presentation/camera_follow.h"
#include "game/scoring/score_controller.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/vibration.h"

namespace {

constexpr float kOfferAfterPause = 0.02f;  // scaled seconds after the resume

void SetCanSwipe(bool on) {
    if (SwipeDetector::instance) SwipeDetector::instance->canSwipe = on;
}

}  // namespace

void CharactorControl::PlaySound(const char* name) {
    if (SoundControl::instance) SoundControl::instance->PlaySound(name);
}

void CharactorControl::CancelCombo() {
    if (ScoreController::instance) ScoreController::instance->ComboCancel();
}

CharactorControl::CharactorControl() {
    // Only the delayed calls are reachable by name: the strikes must not be, or a clip
    // event on this object meant for CheckHitBlock would start a new strike.
    expose("AttackDelayCount", &CharactorControl::AttackDelayCount);
    expose("OnDeath", &CharactorControl::OnDeath);
    expose("CountStunTime", &CharactorControl::CountStunTime);
}

void CharactorControl::set_health_control(Health_Control& display) {
    health_control = platform::handle_of(display);
}

void CharactorControl::on_created() {
    publishInstance(instance, *this);
}

void CharactorControl::on_removed() {
    withdrawInstance(instance, *this);
}

void CharactorControl::on_start() {
    CanAttack = true;
    OriginalPosition = object().position();
}

void CharactorControl::on_frame() {
    // FallDown lets one loss of ground start one fall, since landing is what clears it. A boost
    // run is left out because it breaks the blocks underneath the character by itself.
    if (!onGround && !FallDown && !PlayerDeath && !Boosting) Fall();
    // Any other writer of the detector's switch holds only until this line, except while the game is
    // stopped under a dialog: a swipe there would strike the column behind it.
    if (time().time_scale != 0) SetCanSwipe(CanAttack);
}

void CharactorControl::Fall() {
    if (PlayerDeath) return;
    ResetAllTrigger();
    SetTrigger(character_anim::kFall);
    FallDown = true;
}

void CharactorControl::on_collision_begin(platform::Object& other) {
    if (other.has_tag("Ground")) {
        onGround = true;
        FallDown = false;
        ActiveBlock = other.handle();
        platform::log::info("Player is on ground");
        // The first landing is what starts the camera following.
        if (CameraFollow* follow = scene().find_first<CameraFollow>(); follow && !follow->CanFollow)
            follow->StartFollow();
    } else if (other.has_tag("EndingPoint")) {
        if (GameManager::instance) GameManager::instance->ShowTotalScore();
        platform::log::info("YOU COMPLETED THE GAME");
    }
}

void CharactorControl::on_collision_end(platform::Object& other) {
    // Only the block stood on: the old block's end may come after the next one's begin.
    if (other.has_tag("Ground") && ActiveBlock == other.handle()) {
        ActiveBlock.reset();
        onGround = false;
    }
}

void CharactorControl::on_trigger_begin(platform::Object& other) {
    if (other.has_tag("spike")) {
        Charactor_Hurt();
        if (Spike_Handler* spike = other.get<Spike_Handler>()) spike->ResetSpikeToOrigin(true);
    } else if (other.has_tag("Knife")) {
        Charactor_Hurt();
    }
}

void CharactorControl::Charactor_Hurt() {
    const int h = Heart;
    CancelCombo();
    if (h < 2) {
        // A knife that lands after the death finds no heart left to take.
        Heart = std::max(Heart - 1, 0);
        if (health_control) health_control->setHeart(Heart);
        Death();
        return;
    }
    PlaySound(sound_name::kOuch);
    SetTrigger(character_anim::kHurt);
    --Heart;
    if (health_control) health_control->setHeart(Heart);
}

void CharactorControl::Death() {
    if (PlayerDeath) return;
    if (Spike_Handler::instance) Spike_Handler::instance->move = false;
    ResetAllTrigger();
    SetTrigger(character_anim::kDeath);
    PlayerDeath = true;
    PlaySound(sound_name::kMulletDie);
    SetCanSwipe(false);
    invoke("OnDeath", 1);
}

void CharactorControl::OnDeath() {
    // A revive or a new run within the second leaves nothing to offer.
    if (!PlayerDeath || !GameManager::instance) return;
    // Paused in the very frame the second ran out (that frame's time still counts): a second dialog
    // must not open over the pause, so the offer waits until the game runs again.
    if (GameManager::instance->IsPaused()) {
        invoke("OnDeath", kOfferAfterPause);
        return;
    }
    if (GameManager::instance->Revive >= 1)
        GameManager::instance->ShowRevive();
    else
        GameManager::instance->ShowTotalScore();
}

void CharactorControl::Stun() {
    if (StunState) return;
    PlaySound(sound_name::kStun);
    CancelCombo();
    ResetAllTrigger();
    SetTrigger(character_anim::kStun);
    if (Save_system::instance && Save_system::instance->Load_Vibrate())
        scene().system<platform::Vibration>().vibrate();
    StunState = true;
    CanAttack = false;
    invoke("CountStunTime", StunTime);
}

void CharactorControl::CountStunTime() {
    // A stun that ends during a boost run leaves CanAttack shut; EndBoost or CancelBoost opens it
    // again. StunState clears either way, so a later stun can start.
    if (!Boosting) CanAttack = true;
    StunState = false;
}

// Brings a dead character back where it is, without the move that resetPosition makes: full
// hearts, spike and flying knives reset, combo gone. On a living character it does nothing, so a
// repeated call cannot refill the hearts.
void CharactorControl::ReviveAnimation() {
    if (!PlayerDeath) return;
    ResetAllTrigger();
    SetTrigger(character_anim::kRevive);
    if (GameManager::instance) GameManager::instance->UnPauseGame();
    if (Spike_Handler::instance) Spike_Handler::instance->ResetSpikeToOrigin(false);
    resetLife();
    CancelCombo();
    if (FlyingKnifeGenerator::instance) FlyingKnifeGenerator::instance->ResetKnife();
    SetCanSwipe(true);
    // From here a still pending OnDeath finds a living character and shows no dialog.
    PlayerDeath = false;
}

void CharactorControl::resetLife() {
    Heart = kFullHearts;
    if (health_control) health_control->setHeart(kFullHearts);
}

void CharactorControl::resetPosition() {
    ResetToStart(false, "RESET POSITION");
}

void CharactorControl::resetPositionInMainMenu() {
    ResetToStart(true, "RESET POSITION MAINMENU");
}

void CharactorControl::ResetToStart(bool clearTriggersAfter, const char* logLine) {
    object().set_position(OriginalPosition);
    if (PlayerDeath) {
        ResetAllTrigger();
        SetTrigger(character_anim::kRevive);
        if (clearTriggersAfter) ResetAllTrigger();
        PlayerDeath = false;
    }
    platform::log::info(logLine);
}

platform::Vec3 CharactorControl::getPosition() const {
    return object().position();
}
