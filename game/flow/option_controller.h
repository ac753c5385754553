#pragma once
// The pause and options dialog: opening it pauses the run and shows the three stored switches; its
// actions resume, restart or leave for the main menu.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class Switch;
}

class Option_Controller final : public platform::Behaviour {
  public:
    // Each may be empty.
    platform::Handle<platform::Switch> SFX;
    platform::Handle<platform::Switch> Music;
    platform::Handle<platform::Switch> Vibrate;
    platform::Handle<platform::Switch> Hints;            // the first run's and each new family's hints
    platform::Handle<platform::Object> BlockBackground;  // shown behind the dialog
    // The same switches open from the main menu too, where there is no run to pause.
    bool PausesRun = true;

    void Resume();
    void Restart();
    void MainMenu();

    // The switches' change events.
    void SaveSoundEffect();
    void SaveMusic();
    void SaveVibrate();
    void SaveHints();

  protected:
    void on_activated() override;

  private:
    void CloseDialog();
};
