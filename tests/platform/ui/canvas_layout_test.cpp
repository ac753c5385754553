/*
 * Checks where UI rectangles land on screens of many shapes, and when the layout kept by the
 * canvas must be worked out again. A case builds a scene, adds rectangles, mostly through the
 * fixture's add_rect, and compares screen_rect() or the entries of Canvas::layout() with pixels
 * worked out by hand. Sizes and positions are in units of a 1080 by 1920 reference that the canvas
 * scales to the screen, and y grows upwards. The last cases also watch hierarchy_changes(), which
 * must stand still for changes that do not concern UI.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_image.h"
#include "ui_fixture.h"

namespace platform {
namespace {

using testing::add_rect;

struct ScreenCase {
    const char* name;
    int width, height;
};

const ScreenCase kScreens[] = {
    {"9:16", 1080, 1920}, {"9:16 small", 720, 1280}, {"9:21", 1080, 2520},
    {"3:4", 1536, 2048},  {"3:4 small", 768, 1024},  {"9:19.5", 1170, 2532},
};

void expect_inside(const Rect& r, Vec2 screen, const char* what, const char* screen_name) {
    constexpr float e = 0.01f;
    EXPECT_GE(r.min.x, -e) << what << " on " << screen_name;
    EXPECT_GE(r.min.y, -e) << what << " on " << screen_name;
    EXPECT_LE(r.max.x, screen.x + e) << what << " on " << screen_name;
    EXPECT_LE(r.max.y, screen.y + e) << what << " on " << screen_name;
}

TEST(CanvasLayout, CornerAndEdgeElementsStayOnEveryScreenAndHugTheirEdges) {
    for (const ScreenCase& sc : kScreens) {
        Scene scene;
        scene.system<Screen>().set_size(sc.width, sc.height);
        const Vec2 screen{static_cast<float>(sc.width), static_cast<float>(sc.height)};
        const float s = scene.system<Canvas>().scale();

        // Anchor, pivot and position as a scene would give a pause button, a coin counter, a bar.
        struct Placed {
            const char* what;
            Vec2 anchor;
            Vec2 edge_point;  // where on the screen (fractions) the element's pivot must land
        };
        const Placed placed[] = {
            {"top left", {0, 1}, {0, 1}},         {"top right", {1, 1}, {1, 1}},
            {"bottom left", {0, 0}, {0, 0}},      {"bottom right", {1, 0}, {1, 0}},
            {"top centre", {0.5f, 1}, {0.5f, 1}}, {"left middle", {0, 0.5f}, {0, 0.5f}},
        };
        for (const Placed& p : placed) {
            // The anchor serves as the pivot too, with no offset, so the element's pivot has to
            // lie on the same point of the screen.
            UiRect& r = add_rect(scene, p.what, {p.anchor, p.anchor, {0, 0}, {300, 160}});
            const Rect shown = r.screen_rect();
            expect_inside(shown, screen, p.what, sc.name);
            // Works the pivot back from the drawn rectangle. On 720 by 1280 the scale is 2/3, so
            // the top right element spans x 520 to 720 and its pivot comes out at x = 720, the
            // screen's edge.
            const Vec2 pivot_at = shown.min + Vec2{shown.size().x * p.anchor.x, shown.size().y * p.anchor.y};
            EXPECT_NEAR(pivot_at.x, screen.x * p.edge_point.x, 0.01f) << p.what << " on " << sc.name;
            EXPECT_NEAR(pivot_at.y, screen.y * p.edge_point.y, 0.01f) << p.what << " on " << sc.name;
            EXPECT_NEAR(shown.size().x, 300 * s, 0.01f) << p.what << " on " << sc.name;
        }

        // A panel the size of the whole reference fits on every screen.
        UiRect& panel =
            add_rect(scene, "panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Canvas::kReferenceSize});
        expect_inside(panel.screen_rect(), screen, "reference panel", sc.name);

        // A stretched backdrop covers the screen exactly.
        UiRect& backdrop = scene.create("backdrop").add<UiRect>();
        backdrop.anchor_min = {0, 0};
        backdrop.anchor_max = {1, 1};
        // With the anchors spread over the parent, size is what is added to their span, so zero
        // means exactly the parent's rectangle.
        backdrop.size = {0, 0};
        const Rect covered = backdrop.screen_rect();
        EXPECT_NEAR(covered.min.x, 0, 0.01f) << sc.name;
        EXPECT_NEAR(covered.min.y, 0, 0.01f) << sc.name;
        EXPECT_NEAR(covered.max.x, screen.x, 0.01f) << sc.name;
        EXPECT_NEAR(covered.max.y, screen.y, 0.01f) << sc.name;
    }
}

TEST(CanvasLayout, ScaleFitsTheReferenceOnTheTighterAxis) {
    struct Case {
        int width, height;
        float scale;
        Vec2 size;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1536 by 2048 these are about
    // 1.422 and 1.067, so height decides and the canvas is 1440 by 1920 units.
    const Case cases[] = {
        {1080, 1920, 1.0f, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {1080, 2520, 1.0f, {1080, 2520}},                             // tall: width decides, extra height
        {1536, 2048, 2048 / 1920.0f, {1536 * 1920 / 2048.0f, 1920}},  // wide: height decides
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.system<Screen>().set_size(c.width, c.height);
        const Canvas& canvas = scene.system<Canvas>();
        EXPECT_FLOAT_EQ(canvas.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.size().x, c.size.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.size().y, c.size.y, 0.01f) << c.width << "x" << c.height;
    }
}

TEST(CanvasLayout, ChildrenFollowTheirParentsRectangleAndScale) {
    Scene scene;
    scene.system<Screen>().set_size(540, 960);  // half the reference
    UiRect& dialog = add_rect(scene, "dialog", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {800, 600}});
    // A close button in the dialog's top-right corner, 20 in from both edges.
    UiRect& close = add_rect(scene, "close", {{1, 1}, {1, 1}, {-20, -20}, {100, 100}}, &dialog.object());

    // At scale 0.5 the dialog is 400 by 300 pixels, centred 50 above the screen's middle at (270,
    // 480), so at (270, 530).
    EXPECT_EQ(dialog.screen_rect(), (Rect{{70, 380}, {470, 680}}));
    // From the dialog's corner (470, 680) the 20 units in are 10 pixels, which puts the button's
    // corner at (460, 670), 50 pixels wide and high.
    EXPECT_EQ(close.screen_rect(), (Rect{{410, 620}, {460, 670}}));

    // Scaling the dialog (a pop-in) shrinks it and its children about its pivot.
    dialog.object().set_local_scale({0.5f, 0.5f, 1});
    // The centre (270, 530) stays put while 400 by 300 becomes 200 by 150.
    EXPECT_EQ(dialog.screen_rect(), (Rect{{170, 455}, {370, 605}}));
    // The margin shrinks along with the size: 5 pixels in from (370, 605), and 25 pixels across.
    EXPECT_EQ(close.screen_rect(), (Rect{{340, 575}, {365, 600}}));
}

TEST(CanvasLayout, StretchedSizeIsAMarginOnTheParent) {
    Scene scene;
    UiRect& bar = scene.create("bar").add<UiRect>();
    bar.anchor_min = {0, 1};
    bar.anchor_max = {1, 1};
    bar.pivot = {0.5f, 1};
    // The negative width takes 40 off the span of 1080, leaving 1040 about the centred pivot, x 20
    // to 1060. The anchors have no span in y, so 200 is the height itself.
    bar.size = {-40, 200};  // 20 in from each side, 200 high, hanging from the top
    EXPECT_EQ(bar.screen_rect(), (Rect{{20, 1720}, {1060, 1920}}));
}

TEST(CanvasLayout, DrawOrderPutsLaterSiblingsAndDeeperChildrenOnTop) {
    Scene scene;
    UiRect& back = add_rect(scene, "back", {});
    add_rect(scene, "back child", {}, &back.object());
    add_rect(scene, "front", {});
    Object& hidden = add_rect(scene, "hidden", {}).object();
    hidden.set_active(false);

    std::vector<std::string> names;
    for (const UiLayoutEntry& e : scene.system<Canvas>().layout()) names.push_back(e.rect->object().name());
    // Entries come parent first, then its children, then the next sibling; the inactive object has
    // none.
    EXPECT_EQ(names, (std::vector<std::string>{"back", "back child", "front"}));
}

// The pass places a whole tree at once; each rectangle placed through its own ancestors must agree,
// also under scaled parents, a plain object between two rectangles, and two nested scroll lists.
TEST(CanvasLayout, TheLayoutPassAgreesWithEachRectanglePlacedOnItsOwn) {
    Scene scene;
    scene.system<Screen>().set_size(720, 1280);
    UiRect& outer = add_rect(scene, "outer", {{0.5f, 0.5f}, {0, 0}, {-300, -400}, {800, 900}});
    outer.object().set_local_scale({0.8f, 1.25f, 1});
    outer.object().add<ScrollList>();
    Object& plain = scene.create("plain", &outer.object());
    UiRect& inner = add_rect(scene, "inner", {{0, 1}, {0, 1}, {40, -60}, {500, 300}}, &plain);
    inner.object().set_local_scale({-1, 0.5f, 1});
    inner.object().add<ScrollList>();
    UiRect& item = add_rect(scene, "item", {{1, 0}, {1, 0}, {-10, 20}, {700, 120}}, &inner.object());
    item.object().add<Button>();

    const Canvas& canvas = scene.system<Canvas>();
    const std::vector<UiLayoutEntry>& layout = canvas.layout();
    // Three, since the plain object has no rectangle; its children are still placed through it.
    ASSERT_EQ(layout.size(), 3u);
    for (const UiLayoutEntry& e : layout) {
        const std::string& name = e.rect->object().name();
        EXPECT_EQ(e.screen, e.rect->screen_rect()) << name;
        // laid_out leaves the objects' own scales out: outer is 800 by 900 units, so 533.3 by 600
        // pixels, whatever its scale of 0.8 by 1.25 makes of it on the screen.
        const Vec2 laid_out = e.rect->local_rect().size() * canvas.scale();
        EXPECT_FLOAT_EQ(e.laid_out.x, laid_out.x) << name;
        EXPECT_FLOAT_EQ(e.laid_out.y, laid_out.y) << name;
    }
    EXPECT_FALSE(layout[0].clipped);
    EXPECT_TRUE(layout[1].clipped);
    EXPECT_EQ(layout[1].clip, outer.screen_rect());
    const Rect a = outer.screen_rect(), b = inner.screen_rect();
    // Nested lists both clip, so the item's clip is the overlap of the two rectangles.
    EXPECT_EQ(layout[2].clip, (Rect{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
                                    {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}}));
    EXPECT_EQ(layout[2].control, item.object().get<Button>());
    EXPECT_EQ(layout[2].list, inner.object().get<ScrollList>());
    // An object that holds a list belongs to that list, not to the one around it.
    EXPECT_EQ(layout[1].list, inner.object().get<ScrollList>());
    EXPECT_EQ(layout[0].control, nullptr);
}

TEST(CanvasLayout, AnchoredElementsKeepOutOfTheScreensInsetAndBackdropsReachOverIt) {
    struct InsetCase {
        const char* name;
        int width, height;
        ScreenInset inset;
    };
    // A notched phone upright (notch above, home indicator below) and on its side, and rounded corners.
    const InsetCase cases[] = {
        {"notch and home indicator", 1170, 2532, {0, 0, 102, 141}},
        {"on its side", 2532, 1170, {141, 141, 63, 0}},
        {"rounded corners", 1080, 2400, {30, 30, 30, 30}},
    };
    for (const InsetCase& c : cases) {
        Scene scene;
        scene.system<Screen>().set_size(c.width, c.height);
        scene.system<Screen>().set_inset(c.inset);
        const Rect safe = scene.system<Screen>().safe_area();
        // The inset is given as left, right, bottom, top. On the upright phone the safe area runs
        // from (0, 102) to (1170, 2391), as 2532 - 141 = 2391.
        EXPECT_EQ(safe,
                  (Rect{{c.inset.left, c.inset.bottom}, {c.width - c.inset.right, c.height - c.inset.top}}))
            << c.name;
        for (const Vec2 anchor : {Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, 1}}) {
            const Rect shown = add_rect(scene, "corner", {anchor, anchor, {0, 0}, {300, 160}}).screen_rect();
            EXPECT_TRUE(safe.contains(shown.min) && safe.contains(shown.max))
                << c.name << ": an element anchored at " << anchor.x << "," << anchor.y
                << " stays in the safe area";
            const Vec2 pivot_at = shown.min + Vec2{shown.size().x * anchor.x, shown.size().y * anchor.y};
            // Anchors are measured on the safe area here: the top centre one of the upright phone
            // lies at (585, 2391), not at the screen's top of 2532.
            EXPECT_NEAR(pivot_at.x, safe.min.x + safe.size().x * anchor.x, 0.01f)
                << c.name << ": and hugs its edge";
            EXPECT_NEAR(pivot_at.y, safe.min.y + safe.size().y * anchor.y, 0.01f)
                << c.name << ": and hugs its edge";
        }

        UiRect& backdrop = scene.create("backdrop").add<UiRect>();
        backdrop.anchor_min = {0, 0};
        backdrop.anchor_max = {1, 1};
        backdrop.size = {0, 0};
        EXPECT_EQ(backdrop.screen_rect(),
                  (Rect{{0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)}}))
            << c.name << ": a backdrop covers the whole screen";
        const Rect inner =
            add_rect(scene, "button", {{1, 1}, {1, 1}, {0, 0}, {200, 100}}, &backdrop.object()).screen_rect();
        // Though its parent reaches up to 2532 on the upright phone, the button must end at 2391
        // or lower.
        EXPECT_TRUE(safe.contains(inner.min) && safe.contains(inner.max))
            << c.name << ": what lies in it does not";
    }
}

TEST(CanvasLayout, AnInsetThatCannotBeMetLeavesAPixelOfScreen) {
    Scene scene;
    scene.system<Screen>().set_size(100, 200);
    // Left is negative and bottom is not a number, and both count as 0. Right and top, 300 and
    // 600, exceed the 100 by 200 screen and are cut so that one pixel is left: (0, 0) to (1, 1).
    scene.system<Screen>().set_inset({-5, 300, std::numeric_limits<float>::quiet_NaN(), 600});
    const Rect safe = scene.system<Screen>().safe_area();
    EXPECT_FLOAT_EQ(safe.min.x, 0);
    EXPECT_NEAR(safe.size().x, 1, 1e-3);
    EXPECT_FLOAT_EQ(safe.min.y, 0);
    EXPECT_NEAR(safe.size().y, 1, 1e-3);
    EXPECT_GT(scene.system<Canvas>().scale(), 0);
}

TEST(CanvasLayout, TheKeptLayoutFollowsUiScaleAndComponentsButNotOtherObjects) {
    Scene scene;
    scene.system<Screen>().set_size(540, 960);
    Object& holder = scene.create("holder");
    // The button sits on an object without a rectangle, so it has no entry of its own and reaches
    // the dialog's entry only as the control above it.
    Button& button = holder.add<Button>();
    UiRect& dialog = add_rect(scene, "dialog", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {800, 600}}, &holder);
    dialog.object().add<UiImage>().takes_input = true;
    Object& spark = scene.create("spark");
    const Canvas& canvas = scene.system<Canvas>();

    // Inside the dialog at full scale, outside it at half.
    const Vec2 edge{80, 530};
    // The look-up comes before the changes, so that there is a kept layout that could go stale.
    EXPECT_EQ(canvas.element_at(edge), &dialog.object());
    ASSERT_EQ(canvas.layout().size(), 1u);
    EXPECT_EQ(canvas.layout()[0].control, &button);

    const std::uint64_t before = scene.hierarchy_changes();
    // Neither a new scale nor a new component on an object without UI may count, or every moving
    // spark would have the layout worked out again.
    spark.set_local_scale({0.5f, 0.5f, 1});
    spark.add<testing::Counter>();
    EXPECT_EQ(scene.hierarchy_changes(), before);

    dialog.object().set_local_scale({0.5f, 0.5f, 1});
    EXPECT_EQ(canvas.element_at(edge), nullptr);
    // A control above the tree still counts for it; its going out is seen without a field changing.
    button.set_enabled(false);
    ASSERT_EQ(canvas.layout().size(), 1u);
    EXPECT_EQ(canvas.layout()[0].control, nullptr);
}

TEST(CanvasLayout, OnlyObjectsHoldingUiMoveTheKeptLayoutAsTheyComeGoAndSwitch) {
    using Names = std::vector<std::string>;
    // A panel with a button; a plain object holding a badge; a switched-off frame holding a label.
    struct Fixture {
        Scene scene;
        Object& panel = add_rect(scene, "panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}}).object();
        Object& ok = add_rect(scene, "ok", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, &panel).object();
        Object& plain = scene.create("plain");
        Object& badge = add_rect(scene, "badge", {{0, 1}, {0, 1}, {100, -100}, {100, 100}}, &plain).object();
        UiRect& frame = add_rect(scene, "frame", {{0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 200}});
        Object& label =
            add_rect(scene, "label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}}, &frame.object())
                .object();
        Object& spark = scene.create("spark");
        Fixture() {
            // The members are built before this body runs, so the screen size comes after the
            // rectangles and has to be taken up by them.
            scene.system<Screen>().set_size(540, 960);
            ok.add<Button>();
            // Only the rectangle is switched off, not its object: frame has no entry, but label
            // inside it is still laid out.
            frame.set_enabled(false);
        }
        Names laid_out() {
            Names names;
            for (const UiLayoutEntry& e : scene.system<Canvas>().layout())
                names.push_back(e.rect->object().name());
            return names;
        }
    };
    struct Case {
        const char* change;
        std::function<void(Fixture&)> make;
        bool moves;  // the layout's count of changes
        Names laid_out;
    };
    const Names all{"panel", "ok", "badge", "label"};
    const Case cases[] = {
        {"a plain object made", [](Fixture& f) { f.scene.create("new"); }, false, all},
        {"a plain object made under a UI one", [](Fixture& f) { f.scene.create("new", &f.panel); }, false,
         all},
        {"a plain object switched off and on",
         [](Fixture& f) { f.spark.set_active(false), f.spark.set_active(true); }, false, all},
        {"a plain object removed",
         [](Fixture& f) {
             f.scene.remove(f.spark);
             f.scene.step(testing::kFrame);
         },
         false, all},
        {"a plain object above UI switched off", [](Fixture& f) { f.plain.set_active(false); }, true,
         Names{"panel", "ok", "label"}},
        {"the object of a switched-off rectangle switched off",
         [](Fixture& f) { f.frame.object().set_active(false); }, true, Names{"panel", "ok", "badge"}},
        {"a subtree under a switched-off top rectangle removed",
         [](Fixture& f) {
             // frame has no entry of its own, yet label goes with it, so the removal must count.
             f.scene.remove(f.frame.object());
             f.scene.step(testing::kFrame);
         },
         true, Names{"panel", "ok", "badge"}},
        {"a UI object made", [](Fixture& f) { add_rect(f.scene, "extra", {}, &f.panel); }, true,
         Names{"panel", "ok", "extra", "badge", "label"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Checks the start and also has the canvas keep a layout before the change is made.
        ASSERT_EQ(f.laid_out(), all);
        const std::uint64_t before = f.scene.hierarchy_changes();
        c.make(f);
        EXPECT_EQ(f.scene.hierarchy_changes() != before, c.moves) << c.change;
        EXPECT_EQ(f.laid_out(), c.laid_out) << c.change;
        // The middle of the screen lies in ok, which covers (220, 455) to (320, 505), and no case
        // may change what is found there.
        EXPECT_EQ(f.scene.system<Canvas>().element_at({270, 480}), &f.ok) << c.change;
    }
}

}  // namespace
}  // namespace platform
