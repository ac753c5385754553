#pragma once
// The player's character: its strikes (started by gestures, applied at the strike
// clip's impact frame through CheckHitBlock; charactor_control_strikes.cpp) and its
// condition: standing or falling, hearts, hurt, stun, death and revive
// (charactor_control_condition.cpp).

#include <cstdint>
#include <optional>
#include <string>

#include "game/character/charactor_anim.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/routine.h"

namespace platform {
class Animator;
}
class Health_Control;

class CharactorControl final : public platform::Behaviour {
  public:
    using Charactor_anim = ::Charactor_anim;

    CharactorControl();

    // A run starts with these, and the heart display has a slot for each.
    static constexpr int kFullHearts = 3;
    int Heart = kFullHearts;

  private:
    platform::Handle<Health_Control> health_control;

  public:
    platform::ObjectTemplate HealthPrefab;
    bool Boosting = false;
    int MinBoost = 0;  // boost run's block target, inclusive
    int MaxBoost = 0;  // boost run's block target, exclusive
    bool PlayerDeath = false;
    bool onGround = false;
    bool FallDown = false;
    float AttackDelay = 0.35f;  // scaled seconds of lock-out after each strike
    bool StunState = false;
    float StunTime = 1;  // scaled seconds
    bool CanAttack = false;
    platform::Handle<platform::Object> Detected_Knife;
    platform::Vec2 KnifeAttackRange{};  // world units, width and height of the knife search box
    std::uint32_t KnifeLayerMask = 0;

  private:
    platform::Vec3 OriginalPosition{};

  public:
    platform::Handle<platform::Object> ActiveBlock;

  public:
    platform::Handle<platform::Animator> anim;

    static inline platform::Handle<CharactorControl> instance;

    // The scene's heart display; nothing else writes it.
    void set_health_control(Health_Control& display);

    // Strikes, bound to the gesture lists.
    void HitLeft();
    void HitRight();
    void HitUp();
    void HitDown();
    void Tap();

    // Strikes taking effect, called by CheckHitBlock at the impact frame.
    void HitLeftProcess();
    void HitRightProcess();
    void TapDelay();
    void HitUp_Process();
    void HitDown_Process();

    void AttackDelayCount();
    void ResetAllTrigger();
    std::optional<std::string> getState(Charactor_anim action) const;  // none outside the twelve actions
    // What getDelayTime gives for an action without a delay (Revive, Hurt, a value outside the twelve).
    static constexpr float kNoDelay = 2323;
    float getDelayTime(Charactor_anim action) const;

    // Condition.
    void Fall();
    void Charactor_Hurt();
    void Death();
    void OnDeath();
    void Stun();
    void CountStunTime();
    void ReviveAnimation();
    void resetLife();
    void resetPosition();
    // As resetPosition, leaving no trigger pending; for a scene binding.
    void resetPositionInMainMenu();
    platform::Vec3 getPosition() const;

    // Items (charactor_control_items.cpp), bound to the run's potion and boost buttons.
    void Charactor_Health();
    void Booster();
    platform::Routine runBooster();
    void CancelBoost();

  protected:
    void on_created() override;
    void on_removed() override;
    void on_start() override;
    void on_frame() override;
    void on_collision_begin(platform::Object& other) override;
    void on_collision_end(platform::Object& other) override;
    void on_trigger_begin(platform::Object& other) override;

  private:
    static void PlaySound(const char* name);
    static void CancelCombo();
    static void ShakeCamera();

    // Both resetPosition forms: back to the start, revived if dead.
    void ResetToStart(bool clearTriggersAfter, const char* logLine);
    bool StrikeGateOpen() const;
    // What every gesture does once the gate is open: lock out, sound, and start the clip.
    void BeginStrike(const char* trigger);
    void StrikeBlock(Charactor_anim strike);
    void StrikeKnife(bool up);
    // Returns whether the knife in reach came from the right.
    bool SearchKnife();
    void SetTrigger(const char* trigger);
    void StartAttackDelay();
    int DrawBoostTarget();

    std::uint32_t BoostGeneration = 0;  // bumped by every cancel: a boost routine that sees it move ends
};
