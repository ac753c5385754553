#pragma once
// The best score of each difficulty, kept under a key of its own, and the label that shows it: in the
// main menu for the chosen level, and on the result dialog, where a beaten best is stored the moment the
// dialog opens and a "new best" badge shows.

#include <string>

#include "game/persistence/save_system.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiText;
}  // namespace platform

namespace best_score {

int Load(Save_system& save, Save_system::DifficultyLevel level);
// Stores `score` when it beats the level's best; true then.
bool Record(Save_system& save, Save_system::DifficultyLevel level, int score);

}  // namespace best_score

class BestScoreLabel final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> txt_Best;
    platform::Handle<platform::Object> NewBest;  // shown only when the run just beat the best
    bool RecordRunScore = false;                 // the result dialog's label; the menu's only shows

    // Shows the stored best of the chosen level.
    void Refresh();

  protected:
    void on_activated() override;
};
