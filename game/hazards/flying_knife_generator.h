#pragma once
// Counts knocked-out blocks and, every few of them, launches a knife from a screen edge: a warning sign
// and its sound half a second ahead, then the knife, which homes in on the character by itself.

#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/routine.h"

class FlyingKnifeGenerator final : public platform::Behaviour {
  public:
    int MinimunRandomKnife = 5;  // a knife is armed whenever the block count is a multiple of this
    bool ReachMinimum = false;   // armed and counting down
    int RandomSpawn = 1;         // blocks from arming to launch, drawn from {4, 5} at each arming

  private:
    int SpawnIn = 0;  // blocks counted since arming

  public:
    platform::Handle<platform::Object> KnifeParent;     // the knives in flight; its world z is theirs
    std::vector<platform::ObjectTemplate> Knifeprefab;  // the first two are drawn from
    // Pixels added to half the screen height for the lowest launch height, and world units outside the
    // screen edge where a knife starts.
    float offset = 0;

  private:
    bool left = true;  // side of the current launch

  public:
    platform::Handle<platform::Object> CameraObject;  // the warning sign's parent: it moves with the view
    platform::ObjectTemplate WarningPrefab;
    platform::Handle<platform::Object> KnifeLeft;  // the last knife launched from that side
    platform::Handle<platform::Object> KnifeRight;

    static inline platform::Handle<FlyingKnifeGenerator> instance;

    // After every knocked-out block, with the run's new block count: arms, counts down and launches.
    void FlyingKnifeSpawnCheck(int BlockCount);
    void RandomSide();
    // On the way back to the main menu: every knife in flight goes, and so does a launch under way.
    void ClearAllObject();
    // At a run's start, restart or revive: every knife in flight goes and the generator disarms. A launch
    // under way still brings its knife.
    void ResetKnife();

    int spawnIn() const { return SpawnIn; }
    void setSpawnIn(int blocks) { SpawnIn = blocks; }

  protected:
    void on_created() override;
    void on_removed() override;

  private:
    static constexpr float kWarningTime = 0.5f;  // scaled seconds from the sign to the knife
    static constexpr float kSignInset = 0.5f;    // world units from the screen edge and the launch height

    platform::Routine Spawnknife();
    void DestroyKnives();

    std::vector<platform::Handle<platform::Object>> WarnSigns;  // of the launches under way
    int ClearedLaunches = 0;  // ClearAllObject calls so far: a launch begun before one brings no knife
};
