/*
 * A strike runs in two halves. A gesture method passes the gate, shuts it and starts a clip; the
 * matching process method, called at the clip's impact frame, lands the blow on the block
 * underfoot or on a knife. CanAttack is the lock between strikes: BeginStrike clears it, and
 * AttackDelayCount sets it again after AttackDelay unless a boost is running. Detected_Knife
 * carries the knife from an up or down gesture to its impact, so the search must come before the
 * blow.
 */
#include "game/audio/sound_names.h"
#include "game/blocks/i_block.h"
#include "game/character/character_animation_names.h"
#include "game/character/charactor_control.h"
#include "game/flow/game_manager.h"
#include "game/hazards/knife_handler.h"
#include "game/live_object.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/strike_effects.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"

void CharactorControl::ShakeCamera() {
    // The duration is set, not added to, so strikes in quick succession do not pile up into a
    // longer shake.
    if (GameManager::instance && GameManager::instance->CamShake)
        GameManager::instance->CamShake->shakeDuration = CameraShake::kJoltSeconds;
}

// StunState needs its own test beside CanAttack, because a lock-out that began before the stun
// still runs out during it. With the default times, a strike at 0 s and a stun at 0.2 s give
// CanAttack back at 0.35 s, while the stun lasts until 1.2 s.
bool CharactorControl::StrikeGateOpen() const {
    return !PlayerDeath && onGround && !FallDown && CanAttack && !StunState;
}

void CharactorControl::SetTrigger(const char* trigger) {
    if (anim) anim->set_trigger(trigger);
}

void CharactorControl::StartAttackDelay() {
    // Called by name, so the text must match the one exposed in the constructor; otherwise
    // CanAttack would stay false after a strike.
    invoke("AttackDelayCount", AttackDelay);
}

void CharactorControl::BeginStrike(const char* trigger) {
    PlaySound(sound_name::kBeginHit);
    CanAttack = false;
    // Clears triggers still pending, so that an earlier strike's clip cannot start after this one.
    ResetAllTrigger();
    SetTrigger(trigger);
    StartAttackDelay();
}

void CharactorControl::HitLeft() {
    if (!StrikeGateOpen()) return;
    BeginStrike(character_anim::kLeftHit);
}

void CharactorControl::HitRight() {
    if (!StrikeGateOpen()) return;
    BeginStrike(character_anim::kRightHit);
    platform::log::info("HITRIGHT");
}

void CharactorControl::Tap() {
    if (!StrikeGateOpen()) return;
    BeginStrike(character_anim::kTapHit);
}

void CharactorControl::HitUp() {
    if (!StrikeGateOpen()) return;
    // The search runs only once the gate is open, so a refused gesture leaves Detected_Knife
    // alone. With no knife in reach the left clip plays.
    BeginStrike(SearchKnife() ? character_anim::kUpRightHit : character_anim::kUpLeftHit);
}

void CharactorControl::HitDown() {
    if (!StrikeGateOpen()) return;
    BeginStrike(SearchKnife() ? character_anim::kDownRightHit : character_anim::kDownLeftHit);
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
    Detected_Knife = found->object().handle();
    const Knife_Handler* knife = found->object().get<Knife_Handler>();
    // An object without a Knife_Handler counts as coming from the left, yet stays in
    // Detected_Knife, and StrikeKnife will answer it with a stun.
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
    // Looked up at the impact, not at the gesture: the blow falls on whatever block the character
    // stands on by then, and on nothing in mid-air.
    platform::Object* block = liveObject(ActiveBlock);
    if (!block) return;
    // The boost run breaks blocks itself: its tap clip's events, and any strike begun before it
    // started, must not strike a block again.
    if (Boosting) return;
    // Taken before CheckHit, whose verdict may stun the character, so that only a stun caused by
    // this very blow is reported to the effects.
    const bool was_stunned = StunState;
    if (IBlock* target = block->get<IBlock>()) target->CheckHit(strike);
    // A block that flies has had its effects from the column; this is the blow that did not send one.
    StrikeEffects* effects = StrikeEffects::instance.get();
    // CheckHit may have cost the character this block, so the live handle is compared before the
    // pointer is used again.
    if (effects && liveObject(ActiveBlock) == block && !effects->IsFlying(*block))
        effects->BlockStruck(*block, StunState && !was_stunned,
                             strike == Charactor_anim::LeftHit    ? -1
                             : strike == Charactor_anim::RightHit ? 1
                                                                  : 0);
    ShakeCamera();
}

void CharactorControl::HitUp_Process() {
    StrikeKnife(true);
}

void CharactorControl::HitDown_Process() {
    StrikeKnife(false);
}

// Only a strike matching the knife's arrow destroys it; the opposite one stuns. With no live knife
// from the gesture's search, the swing has no effect at all.
void CharactorControl::StrikeKnife(bool up) {
    platform::Object* found = liveObject(Detected_Knife);
    if (!found) return;
    Knife_Handler* knife = found->get<Knife_Handler>();
    const auto wanted = up ? Knife_Handler::KnifeArrow::UP : Knife_Handler::KnifeArrow::DOWN;
    if (knife && knife->k_arrow == wanted) {
        knife->DestroyKnife();
        ShakeCamera();
        Detected_Knife.reset();
        PlaySound(sound_name::kKnifeHit);
        return;
    }
    // Like a wrong strike on a block, a dead character is not stunned.
    if (!PlayerDeath) Stun();
    // Forgotten after a miss as after a hit, so one search answers for one impact only.
    Detected_Knife.reset();
}

void CharactorControl::AttackDelayCount() {
    // A strike's lock-out running out during a boost run must not open the gestures.
    if (!Boosting) CanAttack = true;
}

void CharactorControl::ResetAllTrigger() {
    if (!anim) return;
    using namespace character_anim;
    // kStun and kHurt are not in this list, so either one, if pending, outlasts the reset.
    for (const char* trigger : {kTapHit, kLeftHit, kRightHit, kUpLeftHit, kUpRightHit, kDownLeftHit,
                                kDownRightHit, kFall, kDeath, kRevive})
        anim->reset_trigger(trigger);
}

std::optional<std::string> CharactorControl::getState(Charactor_anim action) const {
    using namespace character_anim;
    // Without a default label, a compiler that checks enum switches can point out a newly added
    // action that has no name here.
    switch (action) {
        case Charactor_anim::TapHit:
            return kTapHit;
        case Charactor_anim::LeftHit:
            return kLeftHit;
        case Charactor_anim::RightHit:
            return kRightHit;
        case Charactor_anim::UpHit_left:
            return kUpLeftHit;
        case Charactor_anim::UpHit_right:
            return kUpRightHit;
        case Charactor_anim::DownHit_Left:
            return kDownLeftHit;
        case Charactor_anim::DownHit_Right:
            return kDownRightHit;
        case Charactor_anim::Fall:
            return kFall;
        case Charactor_anim::Death:
            return kDeath;
        case Charactor_anim::Stun:
            return kStun;
        case Charactor_anim::Revive:
            return kRevive;
        case Charactor_anim::Hurt:
            return kHurt;
    }
    return std::nullopt;
}

// Stun answers with AttackDelay, not StunTime. Callers must compare the result with kNoDelay
// before using it as a time.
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
    return kNoDelay;
}
