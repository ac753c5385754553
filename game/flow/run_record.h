#pragma once
// What the finished runs of each level leave behind, each level under keys of its own: the last ten
// scores, newest first, and the deepest run (its block count), which the best-run marker shows in the
// column. A run is finished when its result opens; a run left by restart or by the menu is not.

#include <string>
#include <vector>

#include "game/persistence/save_system.h"
#include "platform/behaviour.h"

namespace run_record {

constexpr std::size_t kHistoryLength = 10;

// Newest first. A damaged entry ends the list there, with a warning when `warn`; the scores before it
// are kept.
std::vector<int> LoadHistory(Save_system& save, Save_system::DifficultyLevel level, bool warn = true);
int LoadBestDepth(Save_system& save, Save_system::DifficultyLevel level);
// Puts the score at the front of the level's history and keeps the deeper depth, in one save.
void Record(Save_system& save, Save_system::DifficultyLevel level, int score, int blocks);

}  // namespace run_record

// On the result dialog: records the run each time the dialog opens.
class ResultRecorder final : public platform::Behaviour {
  protected:
    void on_activated() override;
};
