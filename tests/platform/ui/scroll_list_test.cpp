/*
 * Drives a scrolling list with simulated fingers and checks how far its content moves, when a
 * touch turns from a press into a drag, and where coasting ends. The tests share one viewport,
 * send one touch event per frame and mostly read the result from the content's vertical position.
 * Time is advanced separately once the finger is up, since coasting goes on without input.
 */
#include "platform/ui/scroll_list.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace platform {
namespace {

using testing::add_rect;
using testing::advance;
using testing::Counter;
using testing::Finger;

// A 600 x 800 viewport centred on the default screen (y from 560 to 1360) over a 2000-high list
// hanging from its top, so the content may move up by 0..1200.
struct ListScene {
    explicit ListScene(float content_height = 2000) {
        UiRect& view = add_rect(scene, "shop", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 800}});
        list = &view.object().add<ScrollList>();
        // Anchor and pivot both sit on the top edge, so position.y starts at 0 and equals the
        // distance scrolled.
        UiRect& c =
            add_rect(scene, "content", {{0.5f, 1}, {0.5f, 1}, {}, {600, content_height}}, &view.object());
        list->content = handle_of(c);
        content = &c;
    }
    float offset() const { return content->position.y; }

    Scene scene;
    ScrollList* list = nullptr;
    UiRect* content = nullptr;
};

TEST(ScrollList, FollowsTheFingerOnceTheDragPassesTheThreshold) {
    ListScene s;
    Finger finger(s.scene);
    finger.down({540, 960});
    finger.move({540, 975});
    EXPECT_EQ(s.offset(), 0) << "15 px is still a press";
    finger.move({540, 1000});
    EXPECT_EQ(s.offset(), 40) << "the content catches up with the whole drag";
    EXPECT_TRUE(s.list->dragging());
    finger.move({540, 1100});
    EXPECT_EQ(s.offset(), 140);
    finger.move({540, 1050});
    EXPECT_EQ(s.offset(), 90);
}

TEST(ScrollList, IsClampedToItsContent) {
    struct Case {
        const char* name;
        float content_height;
        float drag;  // finger movement in y
        float offset;
    };
    // The offset runs from 0 to the content height minus 800. For 2000 that is 1200, so a drag of
    // 1500 stops there; for 500 it would be negative, and the list stays at 0.
    const Case cases[] = {
        {"past the bottom", 2000, 1500, 1200},
        {"past the top", 2000, -300, 0},
        {"short content stays at the top", 500, 300, 0},
    };
    for (const Case& c : cases) {
        ListScene s(c.content_height);
        Finger finger(s.scene);
        finger.down({540, 900});
        finger.move({540, 900 + c.drag / 2});
        finger.move({540, 900 + c.drag});
        EXPECT_FLOAT_EQ(s.offset(), c.offset) << c.name << " while dragging";
        finger.up({540, 900 + c.drag});
        // Speed left over from the drag must not carry the content past the limits either.
        advance(s.scene, 2);
        EXPECT_FLOAT_EQ(s.offset(), c.offset) << c.name << " after coasting";
    }
}

TEST(ScrollList, CoastsAfterAFlingAndSlowsToAStopAlsoWhilePaused) {
    ListScene s;
    // With scaled time stopped, coasting can only advance on unscaled time.
    s.scene.time().time_scale = 0;
    Finger finger(s.scene);
    finger.down({540, 700});
    // Six moves of 20 px, one per frame, build up speed before the release; 120 px of drag leaves
    // most of the 1200 range for coasting.
    for (float y = 720; y <= 820; y += 20) finger.move({540, y});
    finger.up({540, 820});
    const float released = s.offset();
    EXPECT_GT(s.list->velocity().y, 0);

    advance(s.scene, 0.1f);
    const float early = s.offset();
    EXPECT_GT(early, released);
    advance(s.scene, 0.1f);
    EXPECT_LT(s.offset() - early, early - released) << "slower than before";

    advance(s.scene, 5);
    // Exactly zero: the speed has to end, not just shrink, or the content would creep on.
    EXPECT_EQ(s.list->velocity().y, 0);
    const float rest = s.offset();
    advance(s.scene, 0.5f);
    EXPECT_EQ(s.offset(), rest);
    EXPECT_LE(rest, 1200);
}

TEST(ScrollList, ATapOnAnItemClicksButADragScrollsInstead) {
    ListScene s;
    Counter& counter = s.scene.create("shop logic").add<Counter>();
    // The first item sits at the top of the content: screen y 1260..1360.
    Button& buy = add_rect(s.scene, "btn_buy", {{0.5f, 1}, {0.5f, 1}, {}, {600, 100}}, &s.content->object())
                      .object()
                      .add<Button>();
    buy.on_click.add(counter, &Counter::hit);

    Finger finger(s.scene);
    finger.down({540, 1300});
    finger.up({540, 1305});
    EXPECT_EQ(counter.count, 1);

    finger.down({540, 1300});
    finger.move({540, 1280});
    finger.move({540, 1250});
    EXPECT_TRUE(s.list->dragging());
    // Once the list drags, the button has lost its press, so the release over it has nothing to
    // complete.
    EXPECT_FALSE(buy.pressed());
    finger.up({540, 1300});  // back over the item: a scroll is never a tap
    EXPECT_EQ(counter.count, 1);
}

TEST(ScrollList, ItemsScrolledOutOfTheViewportCannotBeTouched) {
    ListScene s;
    // 1000 below the top of the content: screen y 260..360, under the viewport.
    Object& item =
        add_rect(s.scene, "item", {{0.5f, 1}, {0.5f, 1}, {0, -1000}, {600, 100}}, &s.content->object())
            .object();
    item.add<Button>();
    Canvas& canvas = s.scene.system<Canvas>();
    // The point is inside the item's own rectangle, but the viewport ends at y 560 and cuts it
    // off.
    EXPECT_EQ(canvas.element_at({540, 310}), nullptr);

    // No frame is stepped after this, so element_at must work from the current positions.
    s.content->position.y = 700;  // now at 960..1060
    EXPECT_EQ(canvas.element_at({540, 1010}), &item);
}

}  // namespace
}  // namespace platform
