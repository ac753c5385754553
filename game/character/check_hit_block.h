#pragma once
// Receives the impact-frame events of the character's strike clips; it sits on the
// object that carries the character's animator, so the clips' events reach it.

#include "platform/behaviour.h"

class CheckHitBlock final : public platform::Behaviour {
  public:
    CheckHitBlock();

    void HitLeft();
    void HitRight();
    void Tap();
    void HitUp();
    void HitDown();
};
