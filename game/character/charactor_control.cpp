/*
 * Turns gestures into strikes and keeps the state that decides whether a strike may start. A
 * gesture method passes StrikeGateOpen, sets an animation trigger and locks out further strikes;
 * the block or knife is touched later, when the matching process method runs at the clip's impact.
 * Collisions maintain ActiveBlock and onGround, while hurt, stun, death and revive change the
 * flags the gate reads. Recovery from a strike or a stun arrives through delayed calls made by
 * name.
 */
#include "game/character/charactor_control.h"

#include "game/audio/sound_control.h"
#include "game/blocks/i_block.h"
#include "game/character/health_control.h"
#include "game/flow/game_manager.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/knife_handler.h"
#include "game/hazards/spike_handler.h"
#include "game/input/swipe_detector.h"
#include "game/instance.h"
#include "game/live_object.h"
#include "game/persistence/save_system.h"
#include "game/presentation/camera_follow.h"
#include "game/presentation/camera_shake.h"
#include "game/scoring/score_controller.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"
#include "platform/vibration.h"

namespace {

// Like the other helpers here, this does nothing when its singleton is absent, so the character's
// logic still runs in a scene without it.
void PlaySound(const char* name) {
    if (SoundControl::instance) SoundControl::instance->PlaySound(name);
}

void CancelCombo() {
    if (ScoreController::instance) ScoreController::instance->ComboCancel();
}

void ShakeCamera() {
    // The duration is assigned, not added, so hits in quick succession do not pile up into a
    // longer shake.
    if (GameManager::instance && GameManager::instance->CamShake)
        GameManager::instance->CamShake->shakeDuration = 0.1f;
}

void SetCanSwipe(bool on) {
    if (SwipeDetector::instance) SwipeDetector::instance->canSwipe = on;
}

}  // namespace

CharactorControl::CharactorControl() {
    // Only the delayed calls are reachable by name: the strikes must not be, or a clip
    // event on this object meant for CheckHitBlock would start a new strike.
    expose("AttackDelayCount", &CharactorControl::AttackDelayCount);
    // These names must match the strings given to invoke in StartAttackDelay, Death and Stun, or
    // the delayed call cannot find its method.
    expose("OnDeath", &CharactorControl::OnDeath);
    expose("CountStunTime", &CharactorControl::CountStunTime);
}

void CharactorControl::set_health_control(Health_Control& display) {
    // A handle is kept rather than a pointer, and each use tests it first, so the hearts still
    // count when no display is set.
    health_control = platform::handle_of(display);
}

void CharactorControl::on_created() {
    publishInstance(instance, *this);
}

void CharactorControl::on_removed() {
    withdrawInstance(instance, *this);
}

void CharactorControl::on_start() {
    // CanAttack is false until this point, so no strike can begin before the start position is
    // recorded.
    CanAttack = true;
    OriginalPosition = object().position();
}

// ---- strikes -------------------------------------------------------------------

bool CharactorControl::StrikeGateOpen() const {
    // StunState is tested beside CanAttack because a strike's delay may run out during a stun.
    // With the default times, a strike at 0 and a stun at 0.2 make CanAttack true again at 0.35,
    // yet the stun lasts until 1.2. PlayerDeath is tested too, since on_frame sets the swipe
    // switch from CanAttack alone.
    return !PlayerDeath && onGround && !FallDown && CanAttack && !StunState;
}

void CharactorControl::SetTrigger(const std::string& trigger) {
    if (anim) anim->set_trigger(trigger);
}

void CharactorControl::StartAttackDelay() {
    invoke("AttackDelayCount", AttackDelay);
}

// Only starts the clip; the block is struck in HitLeftProcess. Pending triggers are cleared before
// the new one is set, so an unused earlier trigger cannot play afterwards.
void CharactorControl::HitLeft() {
    if (!StrikeGateOpen()) return;
    PlaySound("BeginHit");
    CanAttack = false;
    ResetAllTrigger();
    SetTrigger(Lefthit);
    StartAttackDelay();
}

void CharactorControl::HitRight() {
    if (!StrikeGateOpen()) return;
    PlaySound("BeginHit");
    platform::log::info("HITRIGHT");
    CanAttack = false;
    ResetAllTrigger();
    SetTrigger(Righthit);
    StartAttackDelay();
}

void CharactorControl::Tap() {
    if (!StrikeGateOpen()) return;
    PlaySound("BeginHit");
    ResetAllTrigger();
    SetTrigger(Taphit);
    CanAttack = false;
    StartAttackDelay();
}

void CharactorControl::HitUp() {
    if (!StrikeGateOpen()) return;
    // The search comes before the trigger because the knife's side picks the clip. It also stores
    // the knife that HitUp_Process will strike; with no knife in reach the left clip plays.
    const bool fromRight = SearchKnife();
    ResetAllTrigger();
    SetTrigger(fromRight ? Upright_hit : Upleft_hit);
    PlaySound("BeginHit");
    CanAttack = false;
    StartAttackDelay();
}

void CharactorControl::HitDown() {
    if (!StrikeGateOpen()) return;
    // As in HitUp, this both picks the clip and stores the target for HitDown_Process.
    const bool fromRight = SearchKnife();
    ResetAllTrigger();
    SetTrigger(fromRight ? Downright_hit : Downleft_hit);
    PlaySound("BeginHit");
    CanAttack = false;
    StartAttackDelay();
}

bool CharactorControl::SearchKnife() {
    const platform::Vec3 p = object().position();
    platform::BoxCollider* found =
        scene().system<platform::PhysicsWorld>().overlap_box({p.x, p.y}, KnifeAttackRange, KnifeLayerMask);
    // An empty search forgets the last knife, so a later strike cannot reach one that
    // has left the box meanwhile.
    if (!found) {
        Detected_Knife.reset();
        return false;
    }
    // Stored even if the object has no Knife_Handler; the result is then false, and StrikeKnife
    // treats it as a wrong strike.
    Detected_Knife = found->object().handle();
    const Knife_Handler* knife = found->object().get<Knife_Handler>();
    return knife && knife->k_Fromdirection == Knife_Handler::KnifeComeFromDirection::right;
}

void CharactorControl::HitLeftProcess() {
    StrikeBlock(Charactor_anim::LeftHit);
}

void CharactorControl::HitRightProcess() {
    StrikeBlock(Charactor_anim::RightHit);
}

void CharactorControl::TapDelay() {
    StrikeBlock(Charactor_anim::TapHit);
}

void CharactorControl::StrikeBlock(Charactor_anim strike) {
    // Read at the impact, not at the gesture, so the strike lands on the block being stood on now.
    // With no live block there is neither a hit nor a shake.
    platform::Object* block = liveObject(ActiveBlock);
    if (!block) return;
    // The boost run breaks blocks itself; its tap clip's events must not strike again.
    if (strike == Charactor_anim::TapHit && Boosting) return;
    if (IBlock* target = block->get<IBlock>()) target->CheckHit(strike);
    // The camera shakes whether the block accepted the strike or stunned the character.
    ShakeCamera();
}

void CharactorControl::HitUp_Process() {
    StrikeKnife(true);
}

void CharactorControl::HitDown_Process() {
    StrikeKnife(false);
}

void CharactorControl::StrikeKnife(bool up) {
    platform::Object* found = liveObject(Detected_Knife);
    // Striking at empty air costs nothing: without a knife there is no stun.
    if (!found) return;
    Knife_Handler* knife = found->get<Knife_Handler>();
    const auto wanted = up ? Knife_Handler::KnifeArrow::UP : Knife_Handler::KnifeArrow::DOWN;
    // The strike must agree with the knife's arrow: HitUp_Process destroys an UP knife, while a
    // DOWN knife leads to the stun below.
    if (knife && knife->k_arrow == wanted) {
        knife->DestroyKnife();
        ShakeCamera();
        // Forgotten at once, so another impact event cannot strike the same knife again.
        Detected_Knife.reset();
        PlaySound("KnifeHit");
        return;
    }
    // Like a wrong strike on a block, a dead character is not stunned.
    if (!PlayerDeath) Stun();
    Detected_Knife.reset();
}

void CharactorControl::AttackDelayCount() {
    CanAttack = true;
}

// Drops triggers the animator has not used yet, so that the next one set is not followed by a
// stale one. Stun_anim and Hurt are not in the list, so a pending one of those survives.
void CharactorControl::ResetAllTrigger() {
    if (!anim) return;
    for (const std::string* trigger : {&Taphit, &Lefthit, &Righthit, &Upleft_hit, &Upright_hit, &Downleft_hit,
                                       &Downright_hit, &Fall_anim, &Death_anim, &Revive})
        anim->reset_trigger(*trigger);
}

// Gives the trigger name as a copy, so the caller cannot alter the stored one.
std::optional<std::string> CharactorControl::getState(Charactor_anim action) const {
    switch (action) {
        case Charactor_anim::TapHit:
            return Taphit;
        case Charactor_anim::LeftHit:
            return Lefthit;
        case Charactor_anim::RightHit:
            return Righthit;
        case Charactor_anim::UpHit_left:
            return Upleft_hit;
        case Charactor_anim::UpHit_right:
            return Upright_hit;
        case Charactor_anim::DownHit_Left:
            return Downleft_hit;
        case Charactor_anim::DownHit_Right:
            return Downright_hit;
        case Charactor_anim::Fall:
            return Fall_anim;
        case Charactor_anim::Death:
            return Death_anim;
        case Charactor_anim::Stun:
            return Stun_anim;
        case Charactor_anim::Revive:
            return Revive;
        case Charactor_anim::Hurt:
            return Hurt;
    }
    return std::nullopt;
}

// The strikes, Fall and Stun share AttackDelay, so changing that field changes all their results;
// Death has its own fixed time. Revive, Hurt and values outside the enumeration reach the last
// return.
float CharactorControl::getDelayTime(Charactor_anim action) const {
    switch (action) {
        case Charactor_anim::TapHit:
        case Charactor_anim::LeftHit:
        case Charactor_anim::RightHit:
        case Charactor_anim::UpHit_left:
        case Charactor_anim::UpHit_right:
        case Charactor_anim::DownHit_Left:
        case Charactor_anim::DownHit_Right:
        case Charactor_anim::Fall:
        case Charactor_anim::Stun:
            return AttackDelay;
        case Charactor_anim::Death:
            return 1.042f;
        case Charactor_anim::Revive:
        case Charactor_anim::Hurt:
            break;
    }
    return 2323;
}

// ---- condition -----------------------------------------------------------------

void CharactorControl::on_frame() {
    // Fall sets FallDown, so the clip is triggered once per drop and not on each frame; landing
    // clears it. A boost run is exempt although it may leave the ground.
    if (!onGround && !FallDown && !PlayerDeath && !Boosting) Fall();
    // Any other writer of the detector's switch holds only until this line.
    SetCanSwipe(CanAttack);
}

void CharactorControl::Fall() {
    if (PlayerDeath) return;
    ResetAllTrigger();
    SetTrigger(Fall_anim);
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
        // Getting here means no newer block has taken over. Clearing onGround closes the strike
        // gate and lets on_frame start the fall.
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
    // From 3 hearts, two hits leave 2 and then 1 with the hurt clip; the third finds 1, shows 0
    // and goes to Death without the hurt sound or clip.
    if (h < 2) {
        --Heart;
        if (health_control) health_control->setHeart(Heart);
        Death();
        return;
    }
    PlaySound("Ouch!");
    SetTrigger(Hurt);
    --Heart;
    if (health_control) health_control->setHeart(Heart);
}

void CharactorControl::Death() {
    // A second hit while dying stops here, so OnDeath is not queued twice.
    if (PlayerDeath) return;
    if (Spike_Handler::instance) Spike_Handler::instance->move = false;
    ResetAllTrigger();
    SetTrigger(Death_anim);
    PlayerDeath = true;
    PlaySound("Mullet die");
    SetCanSwipe(false);
    invoke("OnDeath", 1);
}

void CharactorControl::OnDeath() {
    // A revive or a new run within the second leaves nothing to offer.
    if (!PlayerDeath || !GameManager::instance) return;
    // With at least one revive left the player is offered it; with none the run goes straight to
    // its score.
    if (GameManager::instance->Revive >= 1)
        GameManager::instance->ShowRevive();
    else
        GameManager::instance->ShowTotalScore();
}

void CharactorControl::Stun() {
    // A wrong strike during a stun does not restart the timer. Death is not tested here, so
    // callers check PlayerDeath first.
    if (StunState) return;
    PlaySound("Stun");
    CancelCombo();
    ResetAllTrigger();
    SetTrigger(Stun_anim);
    if (Save_system::instance && Save_system::instance->Load_Vibrate())
        scene().system<platform::Vibration>().vibrate();
    StunState = true;
    // Besides closing the gate, this makes on_frame switch swiping off.
    CanAttack = false;
    invoke("CountStunTime", StunTime);
}

void CharactorControl::CountStunTime() {
    CanAttack = true;
    StunState = false;
}

// Brings a dead character back in place and does nothing for a living one. The spike and the
// knives are reset and the hearts refilled before PlayerDeath is cleared. Once it is cleared, an
// OnDeath call still waiting has no effect.
void CharactorControl::ReviveAnimation() {
    if (!PlayerDeath) return;
    ResetAllTrigger();
    SetTrigger(Revive);
    if (GameManager::instance) GameManager::instance->UnPauseGame();
    if (Spike_Handler::instance) Spike_Handler::instance->ResetSpikeToOrigin(false);
    resetLife();
    CancelCombo();
    if (FlyingKnifeGenerator::instance) FlyingKnifeGenerator::instance->ResetKnife();
    SetCanSwipe(true);
    PlayerDeath = false;
}

// Sets the field and the display together, so they agree after a revive.
void CharactorControl::resetLife() {
    Heart = 3;
    if (health_control) health_control->setHeart(3);
}

// Needs on_start to have recorded OriginalPosition. A living character is only moved; a dead one
// is also taken out of its death clip. Hearts are left alone, so a caller wanting full health must
// also use resetLife.
void CharactorControl::resetPosition() {
    object().set_position(OriginalPosition);
    if (PlayerDeath) {
        ResetAllTrigger();
        SetTrigger(Revive);
        PlayerDeath = false;
    }
    platform::log::info("RESET POSITION");
}

void CharactorControl::resetPositionInMainMenu() {
    object().set_position(OriginalPosition);
    if (PlayerDeath) {
        ResetAllTrigger();
        SetTrigger(Revive);
        ResetAllTrigger();
        PlayerDeath = false;
    }
    platform::log::info("RESET POSITION MAINMENU");
}

platform::Vec3 CharactorControl::getPosition() const {
    return object().position();
}
