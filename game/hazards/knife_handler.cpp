#include "game/hazards/knife_handler.h"

#include "game/scoring/score_controller.h"
#include "platform/scene.h"

void Knife_Handler::DestroyKnife() {
    if (ScoreController::instance) ScoreController::instance->ScoreIncrease(2);
    if (SmokePrefab) scene().instantiate(SmokePrefab, object().position());
    platform::Object* knife = object().parent();
    scene().remove(knife ? *knife : object());
}
