#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

UiRect* UiRect::parent_rect() const {
    for (Object* o = object().parent(); o; o = o->parent())
        if (auto* rect = o->get<UiRect>()) return rect;
    return nullptr;
}

UiPlacement UiRect::placement() const {
    const Canvas& canvas = scene().system<Canvas>();
    if (const UiRect* parent = parent_rect()) {
        const UiPlacement outer = parent->placement();
        return place(&outer, canvas.space());
    }
    return place(nullptr, canvas.space());
}

UiPlacement UiRect::place(const UiPlacement* parent, const UiCanvasSpace& canvas) const {
    // A child lays out in its parent's unscaled rectangle; the parent's scale reaches it through
    // the mapping instead.
    const Rect space = parent ? parent->local : Rect{{0, 0}, canvas.size};
    const Vec2 low = space.min + mul(space.size(), anchor_min);
    const Vec2 high = space.min + mul(space.size(), anchor_max);
    const Vec2 extent = (high - low) + size;
    const Vec2 pivot_at = low + mul(high - low, pivot) + position;
    const Vec2 min = pivot_at - mul(extent, pivot);
    const Rect r{min, min + extent};

    const UiMapping outer =
        parent ? parent->children : UiMapping{canvas.safe.min, {canvas.scale, canvas.scale}};
    const Vec2 pivot_point = r.min + mul(r.size(), pivot);
    const Vec3 s = object().local_scale();
    const Vec2 scale{s.x, s.y};
    // Scaling about the pivot: p -> pivot + (p - pivot) * scale, then the parent's mapping.
    const Vec2 offset = outer.offset + mul(mul(pivot_point, outer.scale), Vec2{1 - scale.x, 1 - scale.y});
    const UiMapping own{offset, mul(outer.scale, scale)};

    const Vec2 a = own.apply(r.min);
    const Vec2 b = own.apply(r.max);
    // A negative scale mirrors the rectangle; keep min below max.
    Rect screen{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    if (!parent) bleed(screen, canvas);
    return {r, screen, own};
}

void UiRect::bleed(Rect& screen, const UiCanvasSpace& canvas) const {
    // Within a hundredth of a pixel of the safe area's edge counts as on it.
    constexpr float kSlack = 0.01f;
    auto reach = [&](float& low, float& high, int axis) {
        const float span_low = axis == 0 ? anchor_min.x : anchor_min.y;
        const float span_high = axis == 0 ? anchor_max.x : anchor_max.y;
        if (span_low != 0 || span_high != 1) return;
        const float safe_low = axis == 0 ? canvas.safe.min.x : canvas.safe.min.y;
        const float safe_high = axis == 0 ? canvas.safe.max.x : canvas.safe.max.y;
        if (std::abs(low - safe_low) <= kSlack) low = axis == 0 ? canvas.screen.min.x : canvas.screen.min.y;
        if (std::abs(high - safe_high) <= kSlack)
            high = axis == 0 ? canvas.screen.max.x : canvas.screen.max.y;
    };
    reach(screen.min.x, screen.max.x, 0);
    reach(screen.min.y, screen.max.y, 1);
}

void UiRect::on_created() {
    registration_.join(scene().system<Canvas>().rects_, *this);
}

}  // namespace platform
