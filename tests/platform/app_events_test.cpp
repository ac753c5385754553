/*
 * Checks that pause requests and focus changes are held when they arrive and delivered once,
 * inside the next scene step. Each test builds its own Scene, adds a small Behaviour that records
 * its calls, connects it to an AppEvents signal, and then alternates requests with steps. The
 * recorder therefore shows both how often a handler ran and in which frame.
 */
#include "platform/app_events.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene.h"

namespace platform {
namespace {

struct Pauser final : Behaviour {
    int pauses = 0;
    // Starts at -1, which no pause count can be, so a tick that never ran differs from one that
    // ran before the pause (0).
    int pauses_seen_by_frame_tick = -1;
    void Pause() { ++pauses; }
    void on_frame() override { pauses_seen_by_frame_tick = pauses; }
};

TEST(AppEvents, APauseRequestReachesTheGameOnceInsideTheNextFrame) {
    Scene scene;
    Pauser& pauser = scene.create("GameManager").add<Pauser>();
    AppEvents& events = scene.system<AppEvents>();
    events.pause_requested.add(pauser, &Pauser::Pause);

    events.request_pause();
    events.request_pause();  // Escape and the focus loss it caused, in one poll
    EXPECT_EQ(pauser.pauses, 0) << "handlers run inside a frame, not in the backend's poll";
    scene.step(1.0f / 60);
    EXPECT_EQ(pauser.pauses, 1);
    EXPECT_EQ(pauser.pauses_seen_by_frame_tick, 1) << "raised in the input phase, before frame ticks";
    EXPECT_FALSE(events.pause_pending());

    scene.step(1.0f / 60);
    EXPECT_EQ(pauser.pauses, 1);
}

TEST(AppEvents, AHandlerThatAsksAgainIsHeardTheFrameAfter) {
    struct Nagger final : Behaviour {
        int pauses = 0;
        void Pause() {
            // Only the first call asks again, or the requests would go on for ever. The new one is
            // made during delivery, so clearing the pending flag after the handlers would lose it.
            if (++pauses == 1) scene().system<AppEvents>().request_pause();
        }
    };
    Scene scene;
    Nagger& nagger = scene.create("nag").add<Nagger>();
    scene.system<AppEvents>().pause_requested.add(nagger, &Nagger::Pause);
    scene.system<AppEvents>().request_pause();
    scene.step(1.0f / 60);
    EXPECT_EQ(nagger.pauses, 1);
    scene.step(1.0f / 60);
    EXPECT_EQ(nagger.pauses, 2);
}

TEST(AppEvents, GoingAwayAndComingBackAreEachHeardOnceInTheNextFrame) {
    struct Watcher final : Behaviour {
        std::string heard;
        void Away() { heard += "away "; }
        void Back() { heard += "back "; }
    };
    Scene scene;
    Watcher& w = scene.create("watcher").add<Watcher>();
    AppEvents& events = scene.system<AppEvents>();
    events.focus_lost.add(w, &Watcher::Away);
    events.focus_gained.add(w, &Watcher::Back);

    events.set_focused(false);
    events.set_focused(false);
    EXPECT_EQ(w.heard, "");
    scene.step(1.0f / 60);
    EXPECT_EQ(w.heard, "away ");
    EXPECT_FALSE(events.focused());
    scene.step(1.0f / 60);
    events.set_focused(true);
    scene.step(1.0f / 60);
    EXPECT_EQ(w.heard, "away back ");
    events.set_focused(false);
    // The state at the step equals the one last reported, so neither handler runs and the text
    // stays as it was.
    events.set_focused(true);  // gone and back between two frames
    scene.step(1.0f / 60);
    EXPECT_EQ(w.heard, "away back ");
}

}  // namespace
}  // namespace platform
