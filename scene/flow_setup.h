#pragma once
// The game flow's part of the scene: the game manager with its references, the wallet, the scrolling
// background, the main menu, the run's controls and the three dialogs, each drawn over the dimming layer
// it needs.

#include "game/economy/coin_handler.h"
#include "game/flow/challenge_run.h"
#include "game/flow/difficulty_menu.h"
#include "game/flow/game_manager.h"
#include "game/flow/launch_screen.h"
#include "game/flow/option_controller.h"
#include "game/flow/pause_control.h"
#include "game/flow/practice_run.h"
#include "game/flow/revive_dialog.h"
#include "game/flow/total_score_dialog.h"
#include "game/presentation/background_generator.h"
#include "platform/object.h"
#include "scene/art/menu_art.h"
#include "scene/flow_controls.h"

namespace platform {
class Scene;
}

namespace scene {

struct Flow {
    GameManager* manager = nullptr;
    Coin_Handler* wallet = nullptr;
    BackgroundGenerator* background = nullptr;
    TotalScore_Dialog* result = nullptr;
    ReviveDialog* revive = nullptr;
    Option_Controller* options = nullptr;
    PauseControl* pause = nullptr;
    DifficultyMenu* difficulty = nullptr;
    LaunchScreen* launch = nullptr;
    ChallengeRun* challenge = nullptr;
    PracticeRun* practice = nullptr;
};

// Right after the store, so that the manager and the launch screen tick before the rest.
GameManager& build_game_manager(platform::Scene& scene);
LaunchScreen& build_launch_screen(platform::Scene& scene);

BackgroundGenerator& build_background(platform::Scene& scene, std::vector<platform::Sprite> pictures);

// On top of everything else on the canvas: created after the run's display.
Flow build_flow_screens(platform::Scene& scene, GameManager& manager, const MenuSprites& art);

}  // namespace scene
