#pragma once
// The game manager as the run's screens see it: its references to the run's controls.
// Nothing publishes an instance until the manager itself comes, so reads through it find nothing.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

class CameraShake;

class GameManager final : public platform::Behaviour {
  public:
    int HealthPotion = 0;
    int ScoreBooster = 0;
    int BoostStarter = 0;
    int Revive = 0;                              // revives owned
    platform::Handle<platform::Object> Cookies;  // the run's item buttons
    platform::Handle<platform::Object> Booster;
    platform::Handle<platform::Object> Potion;
    platform::Handle<CameraShake> CamShake;

    // The character's death and the end of the column open these; they come with the manager.
    void ShowRevive() {}
    void ShowTotalScore() {}
    void UnPauseGame() {}

    static inline platform::Handle<GameManager> instance;
};
