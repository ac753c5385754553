#pragma once

#include "game/character/charactor_control.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

// The boost starter's control: starts the run, shows the banner, and hides until the next run (one
// boost a run; the next run shows it again while starters remain).
class BoostControl final : public platform::Behaviour {
  public:
    platform::Handle<CharactorControl> character;
    platform::Handle<platform::Object> banner;

    void Press();
};
