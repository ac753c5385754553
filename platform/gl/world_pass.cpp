/*
 * Turns an object tree into drawn quads in two steps: collect walks the tree and appends an Item
 * for each live sprite or text with the index of its clip, then draw_items orders the items and
 * emits them. draw starts at the scene's roots and uses world matrices, while draw_subtree starts
 * at one object's children with a matrix from the caller. Both set view_ and pixels_per_unit_
 * first, because culling, sprite lookup and text size read them. items_ and clips_ are rebuilt by
 * each call, but kept_ carries orders and corners across frames, matched by how many draw_items
 * calls came since begin_frame.
 */
#include "platform/gl/world_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text/text_layout.h"
#include "platform/ui/ui_world_view.h"

namespace platform::gl {
namespace {

// Null for a component of another type and for one that is not live, so collect treats both alike.
template <class T>
const T* as_live(const Component& component) {
    const T* found = component.as<T>();
    return found != nullptr && found->live() ? found : nullptr;
}

// The mask's rectangle (axis-aligned, as RectMask::world_rect) through the object's transform.
Rect mask_rect(const RectMask& mask, const Affine& m) {
    const Vec2 centre = m.apply(mask.offset);
    // With 3 in m.a and 4 in m.d the hypot is 5, so a size.x of 2 gives a half_w of 5. The
    // absolute value keeps min at or below max for a negative size.
    const float half_w = std::abs(mask.size.x) * std::hypot(m.a, m.d) * 0.5f;
    const float half_h = std::abs(mask.size.y) * std::hypot(m.b, m.e) * 0.5f;
    return {{centre.x - half_w, centre.y - half_h}, {centre.x + half_w, centre.y + half_h}};
}

}  // namespace

void WorldPass::draw(Scene& scene, const Camera& camera) {
    const Screen& screen = scene.system<Screen>();
    const float half_height = camera.visible_half_height();
    const float half_width = camera.half_width();
    // Written as a negation so that NaN returns here too; a zero half_height would divide by zero
    // below.
    if (!(half_height > 0 && half_width > 0)) return;
    const Vec3 centre = camera.object().position();
    view_ = {{centre.x - half_width, centre.y - half_height},
             {centre.x + half_width, centre.y + half_height}};
    // The view is twice half_height tall: 1920 pixels over a half_height of 5 give 192 pixels per
    // unit.
    pixels_per_unit_ = static_cast<float>(screen.height()) / (2 * half_height);
    renderer_.set_view({view_.min.x, view_.max.x, view_.min.y, view_.max.y});

    items_.clear();
    clips_.clear();
    scene.roots(roots_);
    for (const Object* root : roots_)
        if (root->active_in_scene()) collect(*root, nullptr, -1);
    draw_items();
}

void WorldPass::draw_subtree(const Object& root, const Affine& to_view, float pixels_per_unit,
                             const Rect& clip) {
    // Returning here leaves pass_ where it was, so later passes of the frame may meet another
    // pass's kept order and corners. That costs time only, since both are checked before they are
    // used.
    if (!(clip.max.x > clip.min.x && clip.max.y > clip.min.y)) return;
    view_ = clip;
    pixels_per_unit_ = pixels_per_unit;
    items_.clear();
    clips_.clear();
    // The caller's clip takes index 0, and the walk starts with it, so a mask further down can
    // only narrow it.
    clips_.push_back(clip);
    collect_children(root, &to_view, 0);
    draw_items();
}

void WorldPass::begin_frame() {
    // Without this reset pass_ would keep counting, and each draw_items would add a new entry to
    // kept_ instead of finding last frame's.
    pass_ = 0;
}

void WorldPass::draw_items() {
    // Flipping the sign bit keeps signed order in unsigned compares.
    const auto biased = [](int v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; };
    // The layer fills the upper 32 bits and so outweighs the order. An order of -1 becomes
    // 0x7fffffff and 0 becomes 0x80000000, which puts -1 first.
    const auto key = [&](const Item& item) {
        return std::uint64_t{biased(item.sorting_layer)} << 32 | biased(item.order);
    };
    const auto before = [](const Place& a, const Place& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    };
    // The same pass in the last frame most often had the same items in the same order: its order is
    // tried first, and sorted only if it no longer holds. Either way the one order by key, then index.
    if (pass_ == kept_.size()) kept_.emplace_back();
    // Taken after the emplace_back, which may move the entries. draw_sprite reads it until the
    // next draw_items.
    kept_now_ = &kept_[pass_++];
    kept_now_->placed.resize(items_.size());
    std::vector<Place>& order = kept_now_->order;
    // An order of the same length already holds each index from 0 to size - 1 once, so fresh keys
    // are enough. With another length its indices could miss items or run past the end.
    if (order.size() == items_.size()) {
        for (Place& place : order) place.key = key(items_[place.index]);
    } else {
        order.clear();
        for (std::uint32_t i = 0; i < items_.size(); ++i) order.push_back({key(items_[i]), i});
    }
    if (!std::is_sorted(order.begin(), order.end(), before)) std::sort(order.begin(), order.end(), before);

    int current_clip = -2;  // none yet
    for (const Place& place : order) {
        const Item& item = items_[place.index];
        if (item.clip != current_clip) {
            current_clip = item.clip;
            if (current_clip < 0) {
                drawing_.set_clip(std::nullopt);
            } else {
                const Rect& r = clips_[static_cast<std::size_t>(current_clip)];
                drawing_.set_clip(r);
            }
        }
        if (item.text)
            draw_text(item);
        else
            draw_sprite(item, place.index);
    }
    drawing_.set_clip(std::nullopt);
}

// Items copy the transform, so to_view need not outlive the call. A null `above` is passed on as
// null, which keeps the whole subtree on world matrices.
void WorldPass::collect(const Object& object, const Affine* above, int clip) {
    Affine to_view;
    const Affine& transform =
        above ? (to_view = *above * Affine::local(object.local_position(), object.local_rotation(),
                                                  object.local_scale()))
              : object.world_matrix();
    // One pass over the components. The first live mask clips the whole object, also what comes before
    // it in the list: those items are given its clip after the pass.
    const std::size_t first_item = items_.size();
    const RectMask* mask = nullptr;
    const UiWorldView* view = nullptr;  // the first, live or not
    for (const auto& component : object.components()) {
        if (const auto* sprite = as_live<SpriteRenderer>(*component)) {
            if (sprite->sprite)
                items_.push_back({sprite->sorting_layer, sprite->order, clip, sprite, false, transform});
        } else if (const auto* text = as_live<WorldText>(*component)) {
            if (!text->text.empty())
                items_.push_back({text->sorting_layer, text->order, clip, text, true, transform});
        } else if (const auto* live_mask = as_live<RectMask>(*component)) {
            if (!mask) mask = live_mask;
        } else if (!view) {
            view = component->as<UiWorldView>();
        }
    }
    if (mask) {
        // Taken through the transform, so that it lands right on the canvas too.
        const Rect rect = mask_rect(*mask, transform);
        // The inherited clip is already the overlap of the masks above, so one intersection is
        // enough: 0 to 10 with a mask from 6 to 14 leaves 6 to 10.
        clips_.push_back(clip >= 0 ? intersection(clips_[static_cast<std::size_t>(clip)], rect) : rect);
        clip = static_cast<int>(clips_.size() - 1);
        // The children are not collected yet, so the items from first_item on are this object's
        // own.
        for (std::size_t i = first_item; i < items_.size(); ++i) items_[i].clip = clip;
    }
    // What the canvas shows is drawn by the canvas, in its own order.
    if (view && view->live()) return;
    collect_children(object, above ? &transform : nullptr, clip);
}

void WorldPass::collect_children(const Object& object, const Affine* transform, int clip) {
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        const Object& child = *object.child(i);
        // An inactive child is skipped together with everything below it.
        if (child.active_in_scene()) collect(child, transform, clip);
    }
}

bool WorldPass::visible(const Rect& b) const {
    return b.max.x >= view_.min.x && b.min.x <= view_.max.x && b.max.y >= view_.min.y &&
           b.min.y <= view_.max.y;
}

// `index` is the item's place in items_, not in the drawing order. If the tree changes and items
// shift, a slot may hold another sprite's corners; the comparison then fails and they are made
// again.
void WorldPass::draw_sprite(const Item& item, std::uint32_t index) {
    const auto& renderer = static_cast<const SpriteRenderer&>(*item.what);
    const SpriteArt& art = *renderer.sprite;
    const Affine& m = item.transform;
    Placed& placed = kept_now_->placed[index];
    // Compared bit for bit: the same bits make the same corners.
    if (!placed.made || std::memcmp(&placed.transform, &m, sizeof m) != 0 ||
        std::memcmp(&placed.size, &art.size, sizeof(Vec2)) != 0 ||
        std::memcmp(&placed.pivot, &art.pivot, sizeof(Vec2)) != 0) {
        // The pivot is a fraction of the size: pivot.x 0.25 with size.x 4 puts x0 at -1 and x1 at
        // 3.
        const float x0 = -art.pivot.x * art.size.x, x1 = x0 + art.size.x;
        const float y0 = -art.pivot.y * art.size.y, y1 = y0 + art.size.y;
        const Corners corners{m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
        placed = {m, art.size, art.pivot, corners, bounds(corners), true};
    }
    const Corners& corners = placed.corners;
    const Rect& box = placed.box;
    // Tested before the lookup, so a sprite outside the view asks nothing of sprites_.
    if (!visible(box)) return;
    const AtlasRegion* region = sprites_.find(renderer.sprite, pixels_per_unit_, renderer.painted,
                                              world_use(art, view_.max - view_.min));
    if (region == nullptr) return;
    UvRect uv = region->uv;
    // Mirrors the picture inside the same corners, so a flip neither moves the quad nor
    // invalidates the kept corners.
    if (renderer.flip_x) std::swap(uv.u0, uv.u1);
    drawing_.quad(region->texture, corners, box, uv, premultiplied(renderer.color));
}

void WorldPass::draw_text(const Item& item) {
    const auto& label = static_cast<const WorldText&>(*item.what);
    if (!(label.size > 0)) return;
    // A size of 0.5 at 192 pixels per unit asks for 96 pixels. Above kMaxFontPixelSize the glyphs
    // stay at the cap, and k below stretches them to the label's size.
    const int pixel_size =
        static_cast<int>(std::lround(std::min(label.size * pixels_per_unit_, kMaxFontPixelSize)));
    const GlyphPage* page = glyphs_.find(label.font, std::max(pixel_size, 1), label.text, AtlasUse::world);
    if (page == nullptr) return;
    TextLayouts::Text& laid =
        texts_.get(*page, {label.id(), label.font, pixel_size, label.text, label.align, VAlign::middle});
    // Layout pixels to world units, keeping the em exactly `size` whatever the rounding of the pixels.
    const float k = label.size / page->glyphs.pixel_size();
    const Affine& m = item.transform;
    const Color tint = premultiplied(label.color);
    const TextLayouts::Placement placement{.to_view = m,
                                           .em = k,
                                           .tint = tint,
                                           .clip = drawing_.clip(),
                                           .shown = view_,
                                           .view = renderer_.view()};
    texts_.draw(renderer_, page->region.texture, laid, placement, [&] {
        for (const GlyphQuad& q : laid.layout.quads) {
            const float left = q.position.x * k, right = (q.position.x + q.size.x) * k;
            // Layout y grows downwards and view y upwards, hence the signs: position.y 10, size.y
            // 20 and k 0.01 give top -0.1 and bottom -0.3.
            const float top = -q.position.y * k, bottom = -(q.position.y + q.size.y) * k;
            const Corners corners{m.apply({left, bottom}), m.apply({right, bottom}), m.apply({right, top}),
                                  m.apply({left, top})};
            const Rect box = bounds(corners);
            if (!visible(box)) continue;
            drawing_.quad(page->region.texture, corners, box, page->uv(q.uv), tint);
        }
    });
}

}  // namespace platform::gl
