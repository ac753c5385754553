#pragma once
// Places a UI object on the screen. Layout is in reference pixels of the canvas (1080 x 1920,
// scaled to the screen's safe area) relative to the parent's rectangle: the nearest ancestor with a
// UiRect, or the safe area of the screen. Anchors are fractions of the parent's rectangle; a corner element
// anchored to a corner stays in that corner on any aspect. The object's local scale (x, y) scales the
// rectangle about its pivot, children included; its position and rotation are not used.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect.h"
#include "platform/registry.h"

namespace platform {

// Maps reference pixels of a rectangle's space to screen pixels (scale, then offset).
struct UiMapping {
    Vec2 offset;
    Vec2 scale{1, 1};
    Vec2 apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
};

// Where a rectangle lies, and what its children lay out in.
struct UiPlacement {
    Rect local;          // reference pixels of the parent's space, before this object's scale
    Rect screen;         // screen pixels, y up, origin at the bottom left
    UiMapping children;  // maps this rectangle's own space, which its children lay out in
};

// What a rectangle at the top of the canvas lays out on: the safe area of the screen (the screen less
// its inset) in reference pixels, and where that lies on the screen.
struct UiCanvasSpace {
    Vec2 size{1080, 1920};  // reference pixels
    float scale = 1;        // screen pixels per reference pixel
    Rect safe;              // screen pixels
    Rect screen;            // the whole screen, in pixels
};

class UiRect final : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  // the point of this rectangle that `position` places
    // Reference pixels from the anchor point (the anchors' box at the pivot's fraction) to the pivot.
    Vec2 position;
    // Reference pixels added to the anchors' span: the full size when both anchors meet, the margin
    // (negative insets) when they stretch.
    Vec2 size{100, 100};

    // The rectangle in reference pixels of the parent's space, before this object's scale.
    Rect local_rect() const { return placement().local; }
    // Screen pixels, y up, origin at the bottom left.
    Rect screen_rect() const { return placement().screen; }
    // Worked out through every ancestor; the canvas's layout pass places all rectangles at once.
    UiPlacement placement() const;
    // Placed in the parent's placement, or on the canvas when at the top. There, a rectangle that
    // spans an axis of the canvas from edge to edge (a backdrop) reaches over the screen's inset on
    // that axis; what lies in it still lays out within the safe area.
    UiPlacement place(const UiPlacement* parent, const UiCanvasSpace& canvas) const;

    // The nearest ancestor's UiRect; nullptr at the top of the canvas.
    UiRect* parent_rect() const;

  protected:
    void on_created() override;
    bool shapes_ui_layout() const override { return true; }

  private:
    void bleed(Rect& screen, const UiCanvasSpace& canvas) const;

    Registration<UiRect> registration_;
};

}  // namespace platform
