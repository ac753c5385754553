#include "platform/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

constexpr float kVelocityBlendPerSecond = 10;  // how fast the kept speed follows the finger's
constexpr float kRestSpeed = 1;                // reference pixels per second; slower counts as still

// Screen pixels per unit of the content's position: the scale of the space it lays out in.
Vec2 position_units(const UiRect& content) {
    if (const UiRect* holder = content.parent_rect()) return holder->placement().children.scale;
    const float s = content.scene().system<Canvas>().scale();
    return {s, s};
}

}  // namespace

void ScrollList::on_created() {
    registration_.join(scene().system<Canvas>().lists_, *this);
}

void ScrollList::clamp() {
    UiRect* c = content.get();
    const UiRect* viewport = object().get<UiRect>();
    if (!c || !viewport) return;
    const Rect view = viewport->screen_rect();
    const Rect shown = c->screen_rect();
    const Vec2 units = position_units(*c);

    // Screen pixels to move so that the content covers the viewport, or sits at its top (left)
    // when it is too small to.
    auto correction = [](float view_low, float view_high, float low, float high, bool from_low) {
        if (high - low <= view_high - view_low) return from_low ? view_low - low : view_high - high;
        if (low > view_low) return view_low - low;
        if (high < view_high) return view_high - high;
        return 0.0f;
    };
    if (horizontal && units.x != 0) {
        const float dx = correction(view.min.x, view.max.x, shown.min.x, shown.max.x, true);
        if (dx != 0) {
            c->position.x += dx / units.x;
            velocity_.x = 0;
        }
    }
    if (vertical && units.y != 0) {
        const float dy = correction(view.min.y, view.max.y, shown.min.y, shown.max.y, false);
        if (dy != 0) {
            c->position.y += dy / units.y;
            velocity_.y = 0;
        }
    }
}

void ScrollList::begin_drag() {
    dragging_ = true;
    velocity_ = {};
}

void ScrollList::drag(Vec2 screen_delta, float seconds) {
    UiRect* c = content.get();
    if (!c) return;
    const Vec2 units = position_units(*c);
    Vec2 delta{horizontal && units.x != 0 ? screen_delta.x / units.x : 0,
               vertical && units.y != 0 ? screen_delta.y / units.y : 0};
    c->position = c->position + delta;
    if (seconds > 0) {
        const float blend = std::min(1.0f, seconds * kVelocityBlendPerSecond);
        velocity_ = velocity_ + (delta * (1 / seconds) - velocity_) * blend;
    }
    clamp();
}

void ScrollList::end_drag() {
    dragging_ = false;
}

void ScrollList::coast(float seconds) {
    UiRect* c = content.get();
    if (!c || dragging_) return;
    if (velocity_ != Vec2{}) {
        c->position = c->position + velocity_ * seconds;
        velocity_ = velocity_ * std::pow(std::clamp(deceleration, 0.0f, 1.0f), seconds);
        if (std::hypot(velocity_.x, velocity_.y) < kRestSpeed) velocity_ = {};
    }
    clamp();
}

void ScrollList::on_deactivated() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace platform
