#pragma once
// Two settings for players the default screen does not suit, each stored under a key of its own: the
// left-handed layout (the run's controls and figures on the other side) and reduced motion (no camera
// shake, no large bounces). A missing key leaves the game as it always was, except that reduced motion
// then follows what the player's system asks for.

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/event_list.h"
#include "platform/handle.h"

class ComfortSettings final : public platform::Behaviour {
  public:
    // Raised after either setting changes.
    platform::EventList on_changed;

    static inline platform::Handle<ComfortSettings> instance;

    bool LeftHanded() const;
    bool ReduceMotion() const;
    // Each stores its value and flushes, unless it is already the one in force.
    void SetLeftHanded(bool on);
    void SetReduceMotion(bool on);

  protected:
    void on_created() override;
    void on_removed() override;

  private:
    // A setting as last read, and what it was read from: read every frame, the store is asked again
    // only when it has changed.
    struct Kept {
        bool valid = false;
        platform::HandleId save;
        std::uint64_t changes = 0;
        bool missing = false;
        bool value = false;
    };

    bool Read(const char* key, bool missing, Kept& kept) const;
    void Write(const char* key, bool on);

    mutable Kept leftHanded_, reduceMotion_;
};

// Each false without the settings' instance: the game as it always was.
bool leftHandedLayout();
bool reducedMotion();
