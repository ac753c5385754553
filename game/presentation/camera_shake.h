#pragma once
// Jolts an object beneath the camera rig while shakeDuration runs down, then puts it back exactly.
// It writes the object's local position every frame, so the shaken object is never the rig itself.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/random.h"

class CameraShake final : public platform::Behaviour {
  public:
    // The shake every strike, every block of a boost run and the manager's CameraShake start.
    static constexpr float kJoltSeconds = 0.1f;

    platform::Handle<platform::Object> camTransform;  // this object unless the scene sets another
    float shakeDuration = 0;                          // scaled seconds of shake left
    float shakeAmount = 0.7f;                         // world units: radius of the jolt
    float decreaseFactor = 1.0f;                      // shakeDuration run-down per scaled second

  protected:
    void on_created() override;
    void on_activated() override;
    void on_frame() override;

  private:
    platform::Vec3 originalPos{};  // rest position, local
    // The jolts draw from a source of their own: one draw per frame from the game's would make every
    // later block depend on the frame rate.
    platform::Random jolts_{0x5eed};
};
