#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

// At launch the main menu shows and the run's objects are hidden. They are hidden only on the first
// frame tick, once every start hook has captured its start position (the character's, above all).
class LaunchScreen final : public platform::Behaviour {
  public:
    std::vector<platform::Handle<platform::Object>> hidden;

  protected:
    void on_frame() override;
};
