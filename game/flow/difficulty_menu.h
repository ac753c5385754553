#pragma once

#include <string>
#include <vector>

#include "game/flow/best_score.h"
#include "game/persistence/save_system.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiText;
}

// The level's name as the menu and the dump show it ("Normal"); a value outside the four in decimal.
std::string difficulty_name(Save_system::DifficultyLevel level);

// The main menu's difficulty choice: entry 0 shows the chosen level, entry 1 the four levels.
class DifficultyMenu final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> current;  // entry 0
    platform::Handle<platform::Object> choice;   // entry 1
    platform::Handle<platform::UiText> txt_level;
    platform::Handle<BestScoreLabel> best;
    // On the choice, easy to impossible: the tick on the chosen level, and each level's best.
    std::vector<platform::Handle<platform::Object>> marks;
    std::vector<platform::Handle<platform::UiText>> bests;

    void OpenChoice();
    void ChooseEasy() { Choose(0); }
    void ChooseNormal() { Choose(1); }
    void ChooseHard() { Choose(2); }
    void ChooseImpossible() { Choose(3); }
    void Refresh();

  protected:
    void on_activated() override;

  private:
    void Choose(int level);
};
