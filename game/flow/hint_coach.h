#pragma once
// Teaches as a run goes: on the first block of a player's first run, and the first time each family of
// block (and the first knife) comes up, a short line with a moving finger shows beside the column for a
// few real seconds. Each is shown once ever (stored as bits of "HintsSeen"), never while hints are off
// ("Hints" 0), and never touches the game's clock.

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiText;
}

// What a hint teaches, each one bit of "HintsSeen".
enum class Hint { first, reverse, tap, rotating, twice, blackout, knives };
inline constexpr int kHintCount = 7;

// The finger's motion on a hint's picture.
enum class HintMotion { swipe_left, swipe_right, tap, swipe_up };

struct HintText {
    const char* name;  // as the dump shows it
    const char* line;
};
const HintText& hint_text(Hint hint);

// The hints a stored "HintsSeen" value has shown, in Hint order.
std::vector<std::string> hints_seen(int stored);

class HintCoach final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> panel;  // shown while a hint is
    platform::Handle<platform::UiText> line;
    platform::Handle<platform::Object> finger;  // moves across the panel's picture
    float reach = 90;                           // reference pixels of the finger's swipe

    static inline platform::Handle<HintCoach> instance;

    // A finger's offset at a real time into its loop, for the hints and the how-to page alike.
    static platform::Vec2 FingerAt(HintMotion motion, float seconds, float reach);
    // Reads the switch and what has been shown from the store again: at each run's start, and when
    // the switch changes.
    void Reload();
    static constexpr float kLoopSeconds = 1.1f;
    static constexpr float kRestPose = kLoopSeconds * 0.7f;  // the stroke's end: held under less motion

  protected:
    void on_created() override;
    void on_removed() override;
    void on_activated() override;
    void on_frame() override;

  private:
    // Hints are off, or every one has been shown: nothing will be due.
    bool Done() const;
    std::optional<std::pair<Hint, HintMotion>> Due() const;
    void Show(Hint hint, HintMotion motion);
    void Hide();

    // The store's values, read once a run rather than every frame.
    bool on_ = true;
    int seen_ = 0;
    float left_ = 0;  // real seconds the shown hint has still to go
    float age_ = 0;
    HintMotion motion_ = HintMotion::tap;
};
