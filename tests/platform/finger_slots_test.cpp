/*
 * Presses, moves, releases and cancels pointers on a FingerSlots, then compares the whole list of
 * touch events it appended to the caller's vector. The first test follows one mixed sequence. The
 * second runs both ways of cancelling through one loop and then sends late input. Since whole
 * lists are compared, a call that should be ignored would show up as an extra event.
 */
#include "platform/finger_slots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace platform {

// The position is left out, so two lists that differ only in position print alike.
static std::ostream& operator<<(std::ostream& out, const TouchEvent& e) {
    return out << "{kind " << static_cast<int>(e.kind) << ", finger " << e.finger_id << "}";
}

namespace {

constexpr PointerId kMouse{true, 0, 0};
constexpr PointerId kThumb{false, 1, 70};
constexpr PointerId kIndex{false, 1, 71};

TEST(FingerSlots, GivesTheLowestFreeIdAndKeepsTheStaleAndDuplicateRules) {
    FingerSlots slots;
    std::vector<TouchEvent> out;
    slots.down(kThumb, {1, 1}, out);
    slots.down(kIndex, {2, 2}, out);
    slots.down(kThumb, {3, 3}, out);  // a duplicate press
    slots.move(kMouse, {4, 4}, out);  // the mouse is not down
    slots.up(kThumb, {5, 5}, out);
    slots.up(kThumb, {6, 6}, out);    // already released
    slots.down(kMouse, {7, 7}, out);  // takes the thumb's freed id
    // Seven calls leave four events: the index finger keeps id 1 while the thumb's release frees 0
    // for the mouse.
    const std::vector<TouchEvent> want{{TouchEventKind::down, 0, {1, 1}},
                                       {TouchEventKind::down, 1, {2, 2}},
                                       {TouchEventKind::up, 0, {5, 5}},
                                       {TouchEventKind::down, 0, {7, 7}}};
    EXPECT_EQ(out, want);
    EXPECT_EQ(slots.fingers_down(), 2);
}

TEST(FingerSlots, CancellingLeavesNoFingerDownAndLaterMovesAreStale) {
    struct Case {
        const char* what;
        bool all;
    };
    for (const Case c :
         {Case{"one finger taken by the system", false}, Case{"focus lost or resized", true}}) {
        SCOPED_TRACE(c.what);
        FingerSlots slots;
        std::vector<TouchEvent> out;
        slots.down(kThumb, {1, 1}, out);
        // Drops the press, so the comparison below sees only what cancelling and the late input
        // add.
        out.clear();
        if (c.all) {
            slots.cancel_all(out);
        } else {
            slots.cancel(kThumb, out);
            slots.cancel(kIndex, out);  // never down: nothing
        }
        slots.move(kThumb, {2, 2}, out);
        slots.up(kThumb, {2, 2}, out);
        EXPECT_EQ(out, (std::vector<TouchEvent>{{TouchEventKind::cancel, 0, {}}}));
        EXPECT_FALSE(slots.is_down(kThumb));
        EXPECT_EQ(slots.fingers_down(), 0);
    }
}

}  // namespace
}  // namespace platform
