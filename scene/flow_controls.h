#pragma once
// The scene's own small looks for the flow's controls and dialogs: how they pop in and how a switch
// shows its value.

#include "platform/animation/animator_controller.h"
#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class Switch;
class UiImage;
}  // namespace platform

namespace scene {

// Pops its object in each time it is shown: a quick overshoot of its scale on real time, so dialogs
// opened with the game paused move too.
class PopIn final : public platform::Behaviour {
  public:
    // Adds the animator it drives and itself to the object.
    static void add_to(platform::Object& object);

  protected:
    void on_activated() override;
};

// A switch's picture follows its value.
class SwitchLook final : public platform::Behaviour {
  public:
    platform::Handle<platform::Switch> toggle;
    platform::Handle<platform::UiImage> image;
    platform::Sprite on, off;

    void Show();
};

}  // namespace scene
