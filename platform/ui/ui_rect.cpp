#include "platform/ui/ui_rect.h"

#include <algorithm>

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
        return place(&outer, canvas.size(), canvas.scale());
    }
    return place(nullptr, canvas.size(), canvas.scale());
}

UiPlacement UiRect::place(const UiPlacement* parent, Vec2 canvas_size, float canvas_scale) const {
    // A child lays out in its parent's unscaled rectangle; the parent's scale reaches it through
    // the mapping instead.
    const Rect space = parent ? parent->local : Rect{{0, 0}, canvas_size};
    const Vec2 low = space.min + mul(space.size(), anchor_min);
    const Vec2 high = space.min + mul(space.size(), anchor_max);
    const Vec2 extent = (high - low) + size;
    const Vec2 pivot_at = low + mul(high - low, pivot) + position;
    const Vec2 min = pivot_at - mul(extent, pivot);
    const Rect r{min, min + extent};

    const UiMapping outer = parent ? parent->children : UiMapping{{0, 0}, {canvas_scale, canvas_scale}};
    const Vec2 pivot_point = r.min + mul(r.size(), pivot);
    const Vec3 s = object().local_scale();
    const Vec2 scale{s.x, s.y};
    // Scaling about the pivot: p -> pivot + (p - pivot) * scale, then the parent's mapping.
    const Vec2 offset = outer.offset + mul(mul(pivot_point, outer.scale), Vec2{1 - scale.x, 1 - scale.y});
    const UiMapping own{offset, mul(outer.scale, scale)};

    const Vec2 a = own.apply(r.min);
    const Vec2 b = own.apply(r.max);
    // A negative scale mirrors the rectangle; keep min below max.
    return {r, {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}}, own};
}

void UiRect::on_created() {
    registration_.join(scene().system<Canvas>().rects_, *this);
}

}  // namespace platform
