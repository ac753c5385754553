#pragma once
// The spike above the character: creeps down at the difficulty's speed, is pushed back a little by
// every knocked-out block (never above its resting point) and glides home after touching the character.
// Its resting point and pushes are in its parent's space; the descent is in world space.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"

class Spike_Handler final : public platform::Behaviour {
  public:
    static inline platform::Handle<Spike_Handler> instance;

    float BounceDistant = 0.05f;  // parent-space units one knocked-out block pushes the spike up
    float BounceTime = 0.5f;      // scaled seconds of a push or a glide home
    bool move = false;            // descending

    // The scene may set these two; the spike overwrites Speed on every activation and
    // OriginalPosition once, before its first frame tick.
    float Speed = 0.1f;                 // world units per scaled second
    platform::Vec3 OriginalPosition{};  // resting point, parent space

    void SpikeBounceBack();
    void ResetSpikeToOrigin(bool withLerp);
    void HideSpike();

  protected:
    void on_created() override;
    void on_removed() override;
    void on_activated() override;
    void on_start() override;
    void on_frame() override;

  private:
    platform::Routine LerpPosition(platform::Vec3 targetPosition, float duration);

    // Raised by a jump home: glides started before it end at their next step instead of dragging the
    // spike back towards an old target (a run restarted mid-push).
    unsigned glideGeneration = 0;
};
