#pragma once
// The scene's own small behaviours around the game flow: what a scene editor would bind to controls and
// to the host's events.

#include <array>
#include <memory>
#include <vector>

#include "game/flow/best_score.h"
#include "platform/animation/animator_controller.h"
#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class Switch;
class UiImage;
class UiText;
}  // namespace platform

namespace scene {

// At launch the main menu shows and the run's objects are hidden. They are hidden only on the first
// frame tick, once every start hook has captured its start position (the character's, above all).
class LaunchScreen final : public platform::Behaviour {
  public:
    std::vector<platform::Handle<platform::Object>> hidden;

  protected:
    void on_frame() override;
};

// The run's pause control: shows the pause and options dialog over its background layer, whose opening
// pauses. The app going to the background (or Escape on the desktop) does the same during a run; in the
// menu or an open dialog it changes nothing. Music falls silent while the app is away.
class PauseControl final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> dialog;
    platform::Handle<platform::Object> background;

    void Open();
    // Open, only while a run is on the screen with no dialog over it.
    void OpenDuringRun();
    void WentAway();
    void CameBack();

  protected:
    void on_created() override;
};

// The main menu's difficulty choice: entry 0 shows the chosen level, entry 1 the four levels.
class DifficultyMenu final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> current;  // entry 0
    platform::Handle<platform::Object> choice;   // entry 1
    platform::Handle<platform::UiText> txt_level;
    platform::Handle<BestScoreLabel> best;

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
