#pragma once
// A short-lived effect (a spark, a puff of dust, a "+N"): over its life in scaled seconds it drifts,
// grows from one scale to another and fades out at the end, then removes itself. Under reduced motion
// it only fades where it appeared.

#include "platform/behaviour.h"
#include "platform/math.h"

namespace platform {
class SpriteRenderer;
class WorldText;
}  // namespace platform

class FadeOut final : public platform::Behaviour {
  public:
    float Life = 0.5f;       // scaled seconds
    float FadeFrom = 0.5f;   // share of the life after which it fades
    platform::Vec3 Drift{};  // world units over its life
    float StartScale = 1;
    float EndScale = 1;

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    void Show(float t);

    platform::SpriteRenderer* sprite_ = nullptr;  // on its own object: they go together
    platform::WorldText* text_ = nullptr;
    platform::Vec3 start_{};
    float base_alpha_ = 1;
    float age_ = 0;
    bool still_ = false;
};
