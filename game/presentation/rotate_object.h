#pragma once
// Spins its own object about z at a constant rate of scaled time: counter-clockwise for left, clockwise
// for right, as seen from the camera. The flying knives set the sense at launch.

#include <cstdint>

#include "platform/behaviour.h"

class Rotate_object final : public platform::Behaviour {
  public:
    enum class Direction : std::int32_t { left = 0, right = 1 };

    Direction direction = Direction::left;
    float RotateAmount = 0;  // degrees per scaled second, before the factor speed
    float speed = 0;

  protected:
    void on_frame() override;
};
