#pragma once
// The scene's screen-space UI: lays its elements out against a 1080 x 1920 reference scaled to fit
// the screen's safe area (the screen less its inset: a notch, the home indicator), and hands the
// frame's touches to them in the input phase, before any frame tick.
//
// The reference fits inside every screen (the scale is the smaller of the two ratios), so the
// canvas is 1080 wide on tall phones and 1920 high on wide ones, and nothing anchored falls off.
// Later siblings and deeper children lie on top; only the topmost element that takes input
// (a Control such as a button or switch, a scroll list, an image marked takes_input) under a finger
// gets it. Presses, taps and drags pass up from that element to the nearest control and scroll list
// above it. Every question about where things are reads one layout pass over all rectangles.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/scene_system.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Control;
class Object;
class Scene;
class ScrollList;

// A control found by name, for scripts that press controls.
struct UiControl {
    Object* object = nullptr;
    Control* control = nullptr;
    Vec2 centre;  // screen pixels
    bool interactable = false;
    Rect screen;  // screen pixels
};

// One live rectangle as the layout pass placed it.
struct UiLayoutEntry {
    UiRect* rect = nullptr;
    Rect screen;    // screen pixels
    Vec2 laid_out;  // its size in screen pixels before its own and its ancestors' scale
    bool clipped = false;
    Rect clip;                   // where scroll lists above it let it show, when clipped
    Control* control = nullptr;  // the nearest live control at or above it
    ScrollList* list = nullptr;  // the nearest live scroll list at or above it
    bool takes_input = false;
};

class Canvas final : public SceneSystem {
  public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    // Room for a busy screen's layout and a hand's fingers up front: an element made in one frame is
    // first laid out in the next, and a first touch comes in a frame that makes nothing.
    explicit Canvas(Scene& scene) : scene_(scene) {
        layout_.reserve(256);
        placed_.reserve(256);
        fingers_.reserve(10);
    }

    // Screen pixels per reference pixel.
    float scale() const;
    // The screen's safe area in reference pixels: at least the reference size on both axes.
    Vec2 size() const;
    // What the tops of the UI trees lay out on.
    UiCanvasSpace space() const;

    // Whether the finger is over an element that takes input. A finger that pressed a button or a
    // switch counts as over UI until it is lifted (the frame it ends included), wherever it goes.
    bool is_over_ui(int finger_id) const;
    bool is_over_ui_at(Vec2 pixels) const;
    // The topmost live element taking input at the point, or nullptr.
    Object* element_at(Vec2 pixels) const;

    // The first live button or switch with that object name, in drawing order.
    std::optional<UiControl> find_control(std::string_view name) const;

    // Every live rectangle placed, from the tops of the UI trees down, bottom first: the order to draw
    // in. Placed again only when something it depends on changes (the objects' hierarchy, activity and
    // scale, the live components, a rectangle's fields, the screen and its safe area), so that every hit
    // test, the drawing and scripts share it, frame after frame. Valid until the UI changes.
    const std::vector<UiLayoutEntry>& layout() const;

    // A drag this far (reference pixels) turns a press inside a scroll list into a scroll.
    float drag_threshold = 20;

    void input_phase() override;

  private:
    friend class UiRect;
    friend class ScrollList;
    void place_tree(const Object& object, const UiPlacement* parent, const UiLayoutEntry& above,
                    const UiCanvasSpace& canvas) const;
    const UiLayoutEntry* entry_at(const std::vector<UiLayoutEntry>& layout, Vec2 pixels) const;
    bool layout_current() const;

    // A rectangle's own fields, and whether an image beside it takes input, as the last layout had them.
    struct PlacedFields {
        const UiRect* rect;
        Vec2 anchor_min, anchor_max, pivot, position, size;
        bool image_takes_input;
        bool operator==(const PlacedFields&) const = default;
    };
    static PlacedFields fields_of(const UiRect& rect);

    struct Finger {
        int id = 0;
        Vec2 last;  // screen pixels
        Vec2 start;
        Handle<Control> control;  // the control it pressed, until cancelled
        Handle<ScrollList> list;  // the list it may drag
        bool scrolling = false;
        bool done = false;  // ended or cancelled; forgotten at the next input phase
    };
    void press(Finger& finger, Vec2 at);
    void move(Finger& finger, Vec2 at, float seconds);
    void release(Finger& finger, Vec2 at);
    void cancel(Finger& finger);
    void drop_control(Finger& finger);
    static void set_pressed(Control& control, bool pressed);
    void coast_lists(float seconds);

    Scene& scene_;
    Registry<UiRect> rects_;
    Registry<ScrollList> lists_;
    std::vector<Finger> fingers_;
    // Reused by every pass, so that a frame allocates nothing once it has grown.
    mutable std::vector<UiLayoutEntry> layout_;
    mutable std::vector<PlacedFields> placed_;
    // What the layout was made from; laid out again when any of it moves, or the canvas's own handling
    // of a touch (a tap's handlers, a drag) may have changed it.
    struct Stamp {
        std::uint64_t hierarchy = 0, rects = 0, lists = 0;
        Vec2 screen, safe_min, safe_max;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;
    mutable Stamp laid_out_;
    mutable bool current_ = false;
};

}  // namespace platform
