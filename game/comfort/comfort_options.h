#pragma once
// The options dialog's two comfort switches: they show the settings in force when the dialog opens and
// store a change at once.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class Switch;
}

class ComfortOptions final : public platform::Behaviour {
  public:
    // Each may be empty.
    platform::Handle<platform::Switch> LeftHanded;
    platform::Handle<platform::Switch> ReduceMotion;

    // The switches' change events.
    void SaveLeftHanded();
    void SaveReduceMotion();

  protected:
    void on_activated() override;
};
