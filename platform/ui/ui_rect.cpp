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

PixelRect UiRect::parent_space() const {
    // A child lays out in its parent's unscaled rectangle; the parent's scale reaches it through
    // the mapping instead.
    if (const UiRect* parent = parent_rect()) return parent->local_rect();
    return {{0, 0}, scene().system<Canvas>().size()};
}

PixelRect UiRect::local_rect() const {
    const PixelRect space = parent_space();
    const Vec2 low = space.min + mul(space.size(), anchor_min);
    const Vec2 high = space.min + mul(space.size(), anchor_max);
    const Vec2 extent = (high - low) + size;
    const Vec2 pivot_at = low + mul(high - low, pivot) + position;
    const Vec2 min = pivot_at - mul(extent, pivot);
    return {min, min + extent};
}

UiRect::Mapping UiRect::parent_mapping() const {
    if (const UiRect* parent = parent_rect()) return parent->own_mapping();
    const float s = scene().system<Canvas>().scale();
    return {{0, 0}, {s, s}};
}

UiRect::Mapping UiRect::own_mapping() const {
    const Mapping outer = parent_mapping();
    const PixelRect r = local_rect();
    const Vec2 pivot_at = r.min + mul(r.size(), pivot);
    const Vec3 s = object().local_scale();
    const Vec2 scale{s.x, s.y};
    // Scaling about the pivot: p -> pivot + (p - pivot) * scale, then the parent's mapping.
    const Vec2 offset = outer.offset + mul(mul(pivot_at, outer.scale), Vec2{1 - scale.x, 1 - scale.y});
    return {offset, mul(outer.scale, scale)};
}

PixelRect UiRect::screen_rect() const {
    const Mapping m = own_mapping();
    const PixelRect r = local_rect();
    const Vec2 a = m.apply(r.min);
    const Vec2 b = m.apply(r.max);
    // A negative scale mirrors the rectangle; keep min below max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void UiRect::on_created() {
    scene().system<Canvas>().add(*this);
}

void UiRect::on_removed() {
    scene().system<Canvas>().remove(*this);
}

}  // namespace platform
