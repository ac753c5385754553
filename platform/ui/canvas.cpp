#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_image.h"

namespace platform {

namespace {

template <class T>
T* live_on(const Object& o) {
    T* c = o.get<T>();
    return c && c->live() ? c : nullptr;
}

bool takes_input(const Object& o) {
    if (live_on<Button>(o) || live_on<Switch>(o) || live_on<ScrollList>(o)) return true;
    const UiImage* image = live_on<UiImage>(o);
    return image && image->takes_input;
}

// The nearest live button or switch at or above the hit object.
Component* control_above(Object* o) {
    for (; o; o = o->parent()) {
        if (auto* b = live_on<Button>(*o)) return b;
        if (auto* s = live_on<Switch>(*o)) return s;
    }
    return nullptr;
}

ScrollList* list_above(Object* o) {
    for (; o; o = o->parent())
        if (auto* l = live_on<ScrollList>(*o)) return l;
    return nullptr;
}

bool interactable(const Component& control) {
    if (auto* b = dynamic_cast<const Button*>(&control)) return b->interactable;
    if (auto* s = dynamic_cast<const Switch*>(&control)) return s->interactable;
    return false;
}

void collect_live(const Object& o, std::vector<UiRect*>& out) {
    if (auto* rect = live_on<UiRect>(o)) out.push_back(rect);
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_live(*o.child(i), out);
}

// Scroll lists clip their subtree: a child scrolled out of view cannot be touched.
bool clipped_out(const Object& o, Vec2 p) {
    for (const Object* a = o.parent(); a; a = a->parent())
        if (live_on<ScrollList>(*a))
            if (const UiRect* r = a->get<UiRect>(); r && !r->screen_rect().contains(p)) return true;
    return false;
}

}  // namespace

float Canvas::scale() const {
    const Vec2 screen = scene_.system<Screen>().size();
    return std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y);
}

Vec2 Canvas::size() const {
    return scene_.system<Screen>().size() * (1 / scale());
}

void Canvas::add(UiRect& rect) {
    rect.sequence_ = next_sequence_++;
    rects_.push_back(&rect);
    order_.reserve(rects_.size());  // in the frame that makes the rect, not in the next one that lists it
}

void Canvas::remove(UiRect& rect) {
    std::erase(rects_, &rect);
}

void Canvas::draw_order(std::vector<UiRect*>& out) const {
    // rects_ is in creation order, so the separate UI trees come out oldest first.
    out.clear();
    for (const UiRect* rect : rects_)
        if (!rect->parent_rect()) collect_live(rect->object(), out);
}

Object* Canvas::element_at(Vec2 pixels) const {
    draw_order(order_);
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Object& o = (*it)->object();
        if (takes_input(o) && (*it)->screen_rect().contains(pixels) && !clipped_out(o, pixels)) return &o;
    }
    return nullptr;
}

bool Canvas::is_over_ui_at(Vec2 pixels) const {
    return element_at(pixels) != nullptr;
}

bool Canvas::is_over_ui(int finger_id) const {
    const Touch* touch = scene_.input().find(finger_id);
    if (!touch) return false;
    // The current layout, not the one of the input phase: a dialog opened this frame already covers.
    return is_over_ui_at(touch->position);
}

std::optional<UiControl> Canvas::find_control(std::string_view name) const {
    draw_order(order_);
    for (UiRect* rect : order_) {
        Object& o = rect->object();
        if (o.name() != name) continue;
        if (auto* b = live_on<Button>(o))
            return UiControl{&o, b, nullptr, rect->screen_rect().centre(), b->interactable};
        if (auto* s = live_on<Switch>(o))
            return UiControl{&o, nullptr, s, rect->screen_rect().centre(), s->interactable};
    }
    return std::nullopt;
}

void Canvas::input_phase() {
    const float seconds = scene_.time().unscaled_delta;
    const std::vector<Touch>& touches = scene_.input().touches();

    // Fingers that ended last frame, or vanished without an end, let go now.
    std::erase_if(fingers_, [&](Finger& f) {
        const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.finger_id == f.id && t.phase != TouchPhase::began;
        });
        if (!present && !f.done) cancel(f);
        return !present;
    });

    for (const Touch& t : touches) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.id == t.finger_id; });
        if (it == fingers_.end()) {
            // A touch already under way when the canvas was made presses nothing.
            Finger& fresh = fingers_.emplace_back();
            fresh.id = t.finger_id;
            fresh.start = fresh.last = t.position;
            if (t.phase == TouchPhase::began) press(fresh, t.position);
            it = fingers_.end() - 1;
        }
        Finger& f = *it;
        switch (t.phase) {
            case TouchPhase::began:
                break;
            case TouchPhase::moved:
            case TouchPhase::stationary:
                move(f, t.position, seconds);
                break;
            case TouchPhase::ended:
                move(f, t.position, seconds);
                release(f, t.position);
                break;
            case TouchPhase::cancelled:
                cancel(f);
                break;
        }
    }
    coast_lists(seconds);
}

void Canvas::press(Finger& f, Vec2 at) {
    Object* hit = element_at(at);
    if (!hit) return;
    if (ScrollList* list = list_above(hit)) f.list = handle_of(*list);
    Component* control = control_above(hit);
    if (!control || !interactable(*control)) return;
    f.control = handle_of(*control);
    set_pressed(*control, true);
}

void Canvas::move(Finger& f, Vec2 at, float seconds) {
    const Vec2 delta = at - f.last;
    f.last = at;
    ScrollList* list = f.list.get();
    if (list && !list->live()) list = nullptr;
    if (f.scrolling) {
        if (list) list->drag(delta, seconds);
        return;
    }
    if (list) {
        const Vec2 moved = (at - f.start) * (1 / scale());
        const float along =
            std::max(list->horizontal ? std::abs(moved.x) : 0.0f, list->vertical ? std::abs(moved.y) : 0.0f);
        if (along > drag_threshold) {
            // The drag belongs to the list now; the finger catches up with all it moved so far.
            drop_control(f);
            f.scrolling = true;
            list->begin_drag();
            list->drag(at - f.start, seconds);
            return;
        }
    }
    if (Component* control = f.control.get()) {
        const UiRect* rect = control->object().get<UiRect>();
        const bool still_valid = control->live() && interactable(*control);
        if (!still_valid || !rect || !rect->screen_rect().contains(at)) drop_control(f);
    }
}

void Canvas::release(Finger& f, Vec2 at) {
    f.done = true;
    if (f.scrolling) {
        if (ScrollList* list = f.list.get()) list->end_drag();
        f.scrolling = false;
        return;
    }
    Component* control = f.control.get();
    if (!control) return;
    // Only a control still under the finger and not covered since the press clicks.
    const bool on_top = control_above(element_at(at)) == control;
    drop_control(f);
    if (!on_top) return;
    if (auto* b = dynamic_cast<Button*>(control))
        b->click();
    else if (auto* s = dynamic_cast<Switch*>(control))
        s->toggle();
}

void Canvas::cancel(Finger& f) {
    f.done = true;
    drop_control(f);
    if (f.scrolling)
        if (ScrollList* list = f.list.get()) list->end_drag();
    f.scrolling = false;
}

void Canvas::set_pressed(Component& control, bool pressed) {
    if (auto* b = dynamic_cast<Button*>(&control)) b->pressed_ = pressed;
    if (auto* s = dynamic_cast<Switch*>(&control)) s->pressed_ = pressed;
}

void Canvas::drop_control(Finger& f) {
    if (Component* control = f.control.get()) set_pressed(*control, false);
    f.control.reset();
}

void Canvas::coast_lists(float seconds) {
    draw_order(order_);
    for (UiRect* rect : order_)
        if (auto* list = live_on<ScrollList>(rect->object())) list->coast(seconds);
}

}  // namespace platform
