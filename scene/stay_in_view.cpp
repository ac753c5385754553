#include "scene/stay_in_view.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_rect.h"

namespace scene {

namespace {

// World units between the sign and what it keeps out of: more than a frame of the view following a fall.
constexpr float kClearance = 0.12f;

constexpr std::size_t kRectsReserved = 8;  // a popup's rectangles, its own children's included

bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

platform::Rect shifted(platform::Rect r, float dy) {
    r.min.y += dy;
    r.max.y += dy;
    return r;
}

}  // namespace

void StayInView::on_activated() {
    // Made room for now, in the frame that makes the sign: the frames after it make nothing.
    obstacles_.reserve(keep_clear.size());
    rects_.reserve(kRectsReserved);
    Fit();
}

void StayInView::on_late_frame() {
    // Only the view's move, or a popup coming or going, changes what the sign must clear.
    const platform::Camera* camera = platform::Camera::main_camera(scene());
    const float view = camera ? camera->object().position().y : 0;
    std::size_t shown = 0;
    for (const auto& handle : keep_clear)
        if (const platform::Object* o = handle.get(); o && o->active_in_scene())
            shown += 1 + o->child_count();
    if (view == fitted_view_ && shown == fitted_shown_) return;
    fitted_view_ = view;
    fitted_shown_ = shown;
    Fit();
}

std::optional<platform::Rect> StayInView::Box(const platform::Object& o) {
    if (!o.active_in_scene()) return std::nullopt;
    if (o.get<platform::UiRect>()) {
        // Everything shown below it: a popup's caption may hang outside the popup.
        rects_.clear();
        o.get_all_in_children(rects_);
        std::optional<platform::Rect> screen;
        for (const platform::UiRect* r : rects_) {
            if (&r->object() == &o || !r->object().active_in_scene()) continue;
            const platform::Rect s = r->screen_rect();
            screen =
                screen ? platform::Rect{{std::min(screen->min.x, s.min.x), std::min(screen->min.y, s.min.y)},
                                        {std::max(screen->max.x, s.max.x), std::max(screen->max.y, s.max.y)}}
                       : s;
        }
        const platform::Camera* camera = platform::Camera::main_camera(scene());
        if (!screen || !camera) return std::nullopt;
        const platform::Vec3 a = camera->screen_to_world(screen->min),
                             b = camera->screen_to_world(screen->max);
        return platform::Rect{{std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    const platform::SpriteRenderer* renderer = o.get<platform::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return std::nullopt;
    const platform::Vec3 at = o.position();
    // The sign's own pulse leaves its place alone: its box is its picture's at rest.
    const platform::Vec3 scale = &o == &object() ? platform::Vec3{1, 1, 1} : o.world_scale();
    const platform::Vec2 size{renderer->sprite->size.x * std::abs(scale.x),
                              renderer->sprite->size.y * std::abs(scale.y)};
    const platform::Vec2 pivot = renderer->sprite->pivot;
    const platform::Vec2 min{at.x - size.x * pivot.x, at.y - size.y * pivot.y};
    return platform::Rect{min, min + size};
}

void StayInView::Fit() {
    const platform::Camera* camera = platform::Camera::main_camera(scene());
    const platform::Object* parent = object().parent();
    if (!camera || !parent) return;
    const float centre = camera->object().position().y;
    const float half = camera->visible_half_height();
    const float low = centre - half + above_bottom, high = std::max(low, centre + half - below_top);
    const float wanted = parent->position().y;
    platform::Vec3 p = object().local_position();
    float y = std::clamp(wanted, low, high);

    const std::optional<platform::Rect> own = Box(object());
    std::vector<platform::Rect>& obstacles = obstacles_;
    obstacles.clear();
    for (const auto& handle : keep_clear)
        if (const platform::Object* o = handle.get())
            if (std::optional<platform::Rect> box = Box(*o)) obstacles.push_back(*box);
    if (own && !obstacles.empty()) {
        // The box where the sign would stand at height y.
        const float now = object().position().y;
        const auto at = [&](float height) { return shifted(*own, height - now); };
        const auto clear = [&](float height) {
            return std::none_of(obstacles.begin(), obstacles.end(),
                                [&](const platform::Rect& r) { return overlaps(at(height), r); });
        };
        if (!clear(y)) {
            // The nearest height in the band just past an obstacle's top or bottom edge that covers none.
            const float half_sign = own->size().y / 2, offset = own->centre().y - now;
            float best = y, best_distance = -1;
            for (const platform::Rect& r : obstacles)
                for (float candidate :
                     {r.max.y + kClearance + half_sign - offset, r.min.y - kClearance - half_sign - offset}) {
                    if (candidate < low || candidate > high || !clear(candidate)) continue;
                    const float distance = std::abs(candidate - y);
                    if (best_distance < 0 || distance < best_distance) {
                        best = candidate;
                        best_distance = distance;
                    }
                }
            y = best;
        }
    }
    p.y = y - wanted;
    object().set_local_position(p);
}

}  // namespace scene
