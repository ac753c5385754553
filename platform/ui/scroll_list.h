#pragma once
// A scrolling viewport: its UiRect clips, and a drag that starts inside moves the content, a child
// UiRect usually taller (or wider) than the viewport. On release the content keeps the finger's
// speed and slows down; it never leaves the viewport uncovered (content smaller than the viewport
// stays at its top or left). Touches run in unscaled time, so lists scroll while the game is paused.

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class ScrollList final : public Component {
  public:
    Handle<UiRect> content;  // moved by changing its position
    bool vertical = true;
    bool horizontal = false;
    float deceleration = 0.135f;  // fraction of the speed left after one second of coasting

    // The content's speed, in its position units (reference pixels) per second.
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void stop() { velocity_ = {}; }

    // Pulls the content back inside the allowed range; the canvas does this every frame.
    void clamp();

  protected:
    void on_created() override;
    void on_deactivated() override;
    bool shapes_ui_layout() const override { return true; }

  private:
    friend class Canvas;
    void begin_drag();
    // The finger's move in screen pixels over `seconds` of unscaled time.
    void drag(Vec2 screen_delta, float seconds);
    void end_drag();
    void coast(float seconds);

    Registration<ScrollList> registration_;
    Vec2 velocity_;
    bool dragging_ = false;
};

}  // namespace platform
