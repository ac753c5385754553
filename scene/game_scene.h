#pragma once
// The whole scene of a run: what a scene editor would hold, built in the order the behaviours must
// run (the store first, the game manager and the launch screen right after it).

#include "game/audio/sound_control.h"
#include "game/blocks/block_controller.h"
#include "game/character/charactor_control.h"
#include "game/character/health_control.h"
#include "game/comfort/comfort_settings.h"
#include "game/flow/best_run_marker.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/spike_handler.h"
#include "game/input/swipe_detector.h"
#include "game/persistence/save_system.h"
#include "game/presentation/booster_show_time.h"
#include "game/presentation/camera_follow.h"
#include "game/presentation/camera_shake.h"
#include "game/scoring/score_controller.h"
#include "platform/object.h"
#include "scene/flow_setup.h"
#include "scene/items_setup.h"

namespace platform {
class Scene;
}

namespace scene {

class LookDresser;

struct GameScene {
    Save_system* save = nullptr;
    ComfortSettings* comfort = nullptr;
    SoundControl* sound = nullptr;
    ScoreController* score = nullptr;
    Health_Control* hearts = nullptr;
    SwipeDetector* detector = nullptr;
    CameraFollow* follow = nullptr;
    CameraShake* shake = nullptr;
    Spike_Handler* spike = nullptr;
    BlockController* column = nullptr;
    platform::Object* ending_point = nullptr;
    CharactorControl* character = nullptr;
    Flow flow;
    FlyingKnifeGenerator* knives = nullptr;
    BoosterShowTime* boost_banner = nullptr;
    Items items;
    BestRunMarker* best_run = nullptr;
    LookDresser* dresser = nullptr;
};

// Into a fresh scene, before its first frame.
GameScene build_game_scene(platform::Scene& scene);

}  // namespace scene
