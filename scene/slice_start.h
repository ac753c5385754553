#pragma once
// Starts a run on the first frame, once every start hook has run: the resets a run begins with, in the
// order the play control runs them. It stands in for the play control until the game has a main menu.

#include "game/blocks/block_controller.h"
#include "game/character/charactor_control.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/spike_handler.h"
#include "game/input/swipe_detector.h"
#include "game/scoring/score_controller.h"
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace scene {

// Created right after the store, so its frame tick comes before every other behaviour's.
class SliceStart final : public platform::Behaviour {
  public:
    platform::Handle<BlockController> column;
    platform::Handle<Spike_Handler> spike;
    platform::Handle<CharactorControl> character;
    platform::Handle<ScoreController> score;
    platform::Handle<SwipeDetector> detector;
    platform::Handle<FlyingKnifeGenerator> knives;

  protected:
    void on_frame() override;
};

}  // namespace scene
