#pragma once
// The knife launcher, as the character's revive sees it: it clears the knives in flight.
// Nothing publishes an instance until the launcher itself comes, so calls through it do nothing.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

class FlyingKnifeGenerator final : public platform::Behaviour {
  public:
    bool ReachMinimum = false;
    platform::Handle<platform::Object> KnifeParent;
    platform::Handle<platform::Object> KnifeLeft;
    platform::Handle<platform::Object> KnifeRight;

    static inline platform::Handle<FlyingKnifeGenerator> instance;

    // Destroys every knife in flight and disarms.
    void ResetKnife();
    // Arms, counts down and launches after every knocked-out block; the launcher brings the body.
    void FlyingKnifeSpawnCheck(int /*BlockCount*/) {}
    // Removes the knives and their warning signs on the way back to the main menu.
    void ClearAllObject() { ResetKnife(); }
};
