#pragma once
// Keeps its object's height inside a band of the main camera's view, by moving it within its parent:
// the knife's warning sign stays whole on the screen and clear of the score and hearts at the top,
// whatever height the knife comes in at.

#include "platform/behaviour.h"

namespace scene {

class StayInView final : public platform::Behaviour {
  public:
    float below_top = 0;     // world units from the view's top edge to the highest place allowed
    float above_bottom = 0;  // from the bottom edge to the lowest

  protected:
    void on_activated() override;
};

}  // namespace scene
