#pragma once
// The result dialog's "Play again": one tap from the result to the next run on the same level, the coins
// taken as "Take coins" takes them and no advert on the way.
//
// The tap takes the coins and closes the dialog; the run starts on the frame after it, with the game
// already running again, in the routines' turn between the frame ticks and the animators: a character
// brought back in a paused frame, or before its own tick, would lose its revive trigger to its first
// fall before its animator could play it. It lives beside the dialog, not on it, so that closing the
// dialog does not end that routine.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/routine.h"

class TotalScore_Dialog;

class PlayAgain final : public platform::Behaviour {
  public:
    platform::Handle<TotalScore_Dialog> dialog;

    // Btn_Retry's click.
    void Press();
    // Between the tap and the next run's start: the dialog has closed over a dead run.
    bool Starting() const { return Pending; }

  private:
    platform::Routine StartNextRun();

    bool Pending = false;
};
