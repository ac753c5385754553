/*
 * Feeds queued touch events and keys to Input and checks what each frame reports. Events go in
 * through queue, begin_frame takes up what the frame may show, and touches then gives one phase
 * for each finger. The touch cases are a table of events per frame against expected text, run
 * through the frame helper, which renders the touches as a string.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Kind = TouchEventKind;

// "finger:phase@x" for each touch of the frame, in the order they are reported.
std::string frame(Input& input) {
    // Advances the input as well as reading it, so calling this twice shows two different frames.
    input.begin_frame();
    std::string out;
    for (const Touch& t : input.touches()) {
        // Indexed by the numeric value of the phase, so the names must stay in the order of that
        // enum.
        static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "cancelled"};
        if (!out.empty()) out += ' ';
        out += std::to_string(t.finger_id) + ":" + kPhases[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.position.x));
    }
    return out;
}

// The expected frames may outnumber the event lists. The tap queues its down and up before frame 0
// and expects three frames: began, then the ended that had to wait, then nothing.
struct InputCase {
    const char* name;
    std::vector<std::vector<TouchEvent>> events_per_frame;  // queued before each frame
    std::vector<std::string> frames;
};

TEST(Input, EachFingerReportsOnePhasePerFrameAndExtraEventsWaitWithoutBeingLost) {
    const std::vector<InputCase> cases = {
        {"tap within one frame",
         {{{Kind::down, 0, {10, 0}}, {Kind::up, 0, {10, 0}}}},
         {"0:began@10", "0:ended@10", ""}},
        {"held finger is stationary",
         {{{Kind::down, 0, {10, 0}}}, {}, {{Kind::move, 0, {20, 0}}}, {}},
         {"0:began@10", "0:stationary@10", "0:moved@20", "0:stationary@20"}},
        {"moves queue up one per frame",
         {{{Kind::down, 0, {1, 0}}, {Kind::move, 0, {2, 0}}, {Kind::move, 0, {3, 0}}}},
         {"0:began@1", "0:moved@2", "0:moved@3", "0:stationary@3"}},
        {"two fingers in one frame",
         {{{Kind::down, 0, {1, 0}}, {Kind::down, 1, {5, 0}}}},
         {"0:began@1 1:began@5"}},
        {"other fingers are not held back",
         {{{Kind::down, 0, {1, 0}}, {Kind::up, 0, {1, 0}}, {Kind::down, 1, {5, 0}}}},
         {"0:began@1 1:began@5", "0:ended@1 1:stationary@5"}},
        {"move or up without a finger down is ignored",
         {{{Kind::move, 3, {1, 0}}, {Kind::up, 3, {1, 0}}}},
         {"", ""}},
        {"a second down is a move",
         {{{Kind::down, 0, {1, 0}}}, {{Kind::down, 0, {4, 0}}}},
         {"0:began@1", "0:moved@4"}},
        {"cancel ends the finger",
         {{{Kind::down, 0, {1, 0}}}, {{Kind::cancel, 0, {2, 0}}}, {}},
         {"0:began@1", "0:cancelled@2", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            // Frames past the last event list get nothing new and show only what is held or still
            // waiting.
            if (f < c.events_per_frame.size())
                for (const TouchEvent& e : c.events_per_frame[f]) input.queue(e);
            EXPECT_EQ(frame(input), c.frames[f]) << "frame " << f;
        }
        // The listed frames must use up the whole queue, so a case that stops too early fails
        // here.
        EXPECT_FALSE(input.has_pending());
    }
}

TEST(Input, KeysAreThoseQueuedSinceTheLastFrame) {
    Input input;
    input.queue_key(Key::left);
    input.queue_key(Key::space);
    input.begin_frame();
    EXPECT_EQ(input.keys(), (std::vector<Key>{Key::left, Key::space}));
    // With nothing queued in between, a second frame must drop the old keys and not repeat them.
    input.begin_frame();
    EXPECT_TRUE(input.keys().empty());
}

}  // namespace
}  // namespace platform
