#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

// The run's pause control: shows the pause and options dialog over its background layer, whose opening
// pauses. The app going to the background (or Escape on the desktop) does the same during a run; in the
// menu or an open dialog it changes nothing. Music falls silent while the app is away.
class PauseControl final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> dialog;
    platform::Handle<platform::Object> background;

    void Open();
    // Open, only while a run is on the screen with no dialog over it.
    void OpenDuringRun();
    void WentAway();
    void CameBack();

  protected:
    void on_created() override;
};
