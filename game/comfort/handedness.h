#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace platform {
class UiRect;
}

// Mirrors its rectangles about the screen's vertical middle while the left-handed layout is on, and
// puts them back when it goes off. The right-handed layout is the one they were built with.
class Handedness final : public platform::Behaviour {
  public:
    std::vector<platform::Handle<platform::UiRect>> mirrored;

    void Apply();

  protected:
    void on_start() override;

  private:
    struct Placing {
        platform::Vec2 anchor_min, anchor_max, pivot, position;
    };
    std::vector<Placing> right_;
};
