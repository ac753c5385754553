#pragma once
// Keeps the camera rig at a fixed offset from the character as it drops down the column, from its
// first landing until the rig is below the column's depth.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"

class CameraFollow final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> Charactor;
    bool CanFollow = false;

    // The scene may set this; the rig takes its own world position before its first frame tick.
    platform::Vec3 OriginalPosition{};

    void StartFollow();
    void Reset();

  protected:
    void on_start() override;
    void on_late_frame() override;

  private:
    platform::Vec3 Offset{};  // rig minus character, fixed at the first landing
};
