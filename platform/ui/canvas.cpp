#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/control.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_image.h"

namespace platform {

namespace {

template <class T>
T* live_on(const Object& o) {
    T* c = o.get<T>();
    return c && c->live() ? c : nullptr;
}

}  // namespace

float Canvas::scale() const {
    const Vec2 safe = scene_.system<Screen>().safe_area().size();
    return std::min(safe.x / kReferenceSize.x, safe.y / kReferenceSize.y);
}

Vec2 Canvas::size() const {
    return scene_.system<Screen>().safe_area().size() * (1 / scale());
}

UiCanvasSpace Canvas::space() const {
    const Screen& screen = scene_.system<Screen>();
    return {size(), scale(), screen.safe_area(), {{0, 0}, screen.size()}};
}

Canvas::PlacedFields Canvas::fields_of(const UiRect& rect) {
    const UiImage* image = live_on<UiImage>(rect.object());
    return {&rect,
            rect.anchor_min,
            rect.anchor_max,
            rect.pivot,
            rect.position,
            rect.size,
            image && image->takes_input};
}

Canvas::Stamp Canvas::stamp() const {
    const Screen& screen = scene_.system<Screen>();
    const Rect safe = screen.safe_area();
    return {
        scene_.hierarchy_changes(), rects_.changes(), lists_.changes(), screen.size(), safe.min, safe.max};
}

bool Canvas::layout_current() const {
    if (!current_ || !(laid_out_ == stamp())) return false;
    // Their fields are plain: a behaviour may have moved a rectangle, or made an image take input, since.
    return std::all_of(placed_.begin(), placed_.end(),
                       [](const PlacedFields& p) { return p == fields_of(*p.rect); });
}

const std::vector<UiLayoutEntry>& Canvas::layout() const {
    if (layout_current()) return layout_;
    laid_out_ = stamp();
    current_ = true;
    placed_.clear();
    layout_.clear();
    const UiCanvasSpace canvas = space();
    // rects_ is in creation order, so the separate UI trees come out oldest first.
    for (const UiRect* rect : rects_) {
        // An inactive tree places nothing: asked first, as finding a rectangle's parent walks up.
        if (!rect->object().active_in_scene() || rect->parent_rect()) continue;
        // What lies above the top of a UI tree still counts for the controls and lists it holds.
        UiLayoutEntry above;
        for (const Object* o = rect->object().parent(); o; o = o->parent()) {
            if (!above.control) above.control = live_on<Control>(*o);
            if (!above.list) above.list = live_on<ScrollList>(*o);
        }
        place_tree(rect->object(), nullptr, above, canvas);
    }
    return layout_;
}

// `above` carries what the nearest ancestors contribute: the control, the list and the clip.
void Canvas::place_tree(const Object& o, const UiPlacement* parent, const UiLayoutEntry& above,
                        const UiCanvasSpace& canvas) const {
    // Nothing below an inactive object is live: a hidden dialog costs nothing to lay out.
    if (!o.active_in_scene()) return;
    UiLayoutEntry here = above;
    if (Control* control = live_on<Control>(o)) here.control = control;
    ScrollList* own_list = live_on<ScrollList>(o);
    if (own_list) here.list = own_list;

    UiPlacement placed;
    const UiPlacement* children_parent = parent;
    if (UiRect* rect = o.get<UiRect>()) {
        placed = rect->place(parent, canvas);
        placed_.push_back(fields_of(*rect));
        children_parent = &placed;
        if (rect->live()) {
            UiLayoutEntry entry = here;
            entry.rect = rect;
            entry.screen = placed.screen;
            entry.laid_out = placed.local.size() * canvas.scale;
            const UiImage* image = live_on<UiImage>(o);
            entry.takes_input = live_on<Control>(o) || own_list || (image && image->takes_input);
            layout_.push_back(entry);
        }
        // Scroll lists clip their subtree: what is scrolled out of view is neither drawn nor touched.
        if (own_list) {
            here.clip = here.clipped ? intersection(here.clip, placed.screen) : placed.screen;
            here.clipped = true;
        }
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) place_tree(*o.child(i), children_parent, here, canvas);
}

const UiLayoutEntry* Canvas::entry_at(const std::vector<UiLayoutEntry>& layout, Vec2 pixels) const {
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        if (it->takes_input && it->screen.contains(pixels) && !(it->clipped && !it->clip.contains(pixels)))
            return &*it;
    return nullptr;
}

Object* Canvas::element_at(Vec2 pixels) const {
    const UiLayoutEntry* hit = entry_at(layout(), pixels);
    return hit ? &hit->rect->object() : nullptr;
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
    for (const UiLayoutEntry& entry : layout()) {
        Object& o = entry.rect->object();
        if (o.name() != name) continue;
        if (Control* control = live_on<Control>(o))
            return UiControl{&o, control, entry.screen.centre(), control->interactable, entry.screen};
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
    const UiLayoutEntry* hit = entry_at(layout(), at);
    if (!hit) return;
    if (hit->list) f.list = handle_of(*hit->list);
    Control* control = hit->control;
    if (!control || !control->interactable) return;
    f.control = handle_of(*control);
    set_pressed(*control, true);
}

void Canvas::move(Finger& f, Vec2 at, float seconds) {
    const Vec2 delta = at - f.last;
    f.last = at;
    ScrollList* list = f.list.get();
    if (list && !list->live()) list = nullptr;
    if (f.scrolling) {
        if (list) {
            list->drag(delta, seconds);
            current_ = false;
        }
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
            current_ = false;
            return;
        }
    }
    if (Control* control = f.control.get()) {
        const bool still_valid = control->live() && control->interactable;
        const std::vector<UiLayoutEntry>& entries = layout();
        const auto placed = std::find_if(entries.begin(), entries.end(), [&](const UiLayoutEntry& e) {
            return &e.rect->object() == &control->object();
        });
        const UiRect* rect = control->object().get<UiRect>();
        // A rectangle left out of the layout (switched off) is placed on its own.
        const bool inside =
            placed != entries.end() ? placed->screen.contains(at) : rect && rect->screen_rect().contains(at);
        if (!still_valid || !inside) drop_control(f);
    }
}

void Canvas::release(Finger& f, Vec2 at) {
    f.done = true;
    if (f.scrolling) {
        if (ScrollList* list = f.list.get()) list->end_drag();
        f.scrolling = false;
        return;
    }
    Control* control = f.control.get();
    if (!control) return;
    // Only a control still under the finger and not covered since the press activates.
    const UiLayoutEntry* hit = entry_at(layout(), at);
    const bool on_top = hit && hit->control == control;
    drop_control(f);
    if (!on_top) return;
    // Its handlers may open or close anything.
    if (control->activate()) current_ = false;
}

void Canvas::cancel(Finger& f) {
    f.done = true;
    drop_control(f);
    if (f.scrolling)
        if (ScrollList* list = f.list.get()) list->end_drag();
    f.scrolling = false;
}

void Canvas::set_pressed(Control& control, bool pressed) {
    control.pressed_ = pressed;
}

void Canvas::drop_control(Finger& f) {
    if (Control* control = f.control.get()) set_pressed(*control, false);
    f.control.reset();
}

void Canvas::coast_lists(float seconds) {
    // Index loop: a list's coasting changes only positions, but stays safe if it ever adds one.
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        ScrollList& list = *lists_[i];
        const UiRect* viewport = list.object().get<UiRect>();
        if (list.live() && viewport && viewport->live()) list.coast(seconds);
    }
}

}  // namespace platform
