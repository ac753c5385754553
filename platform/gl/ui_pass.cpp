/*
 * Draws the canvas's elements in layout order, in screen pixels with y upwards. For each one the
 * clip is set first, then its image, its text and its world view are drawn on top of one another.
 * The image and text steps fetch an atlas region or glyph page and emit quads in its texture, text
 * through the quads kept by texts_; the world view step hands the element's subtree to world_ with
 * a transform and a clip.
 */
#include "platform/gl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/fill_shapes.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_world_view.h"

namespace platform::gl {
namespace {

constexpr float kPressedShade = 0.8f;  // of the colour while a finger holds the control
constexpr float kDisabledGrey = 0.6f;  // towards grey while the control cannot be used
constexpr float kDisabledAlpha = 0.6f;

template <class T>
const T* live_on(const Object& object) {
    const T* found = object.get<T>();
    return found != nullptr && found->live() ? found : nullptr;
}

// The colour as the control it sits on shows it.
Color control_look(const Object& object, Color color) {
    const Control* control = live_on<Control>(object);
    if (control == nullptr) return color;
    if (!control->interactable) {
        // Disabled is tested before pressed, so it wins when both hold. Opaque red (1, 0, 0) has
        // grey 0.33 and becomes (0.6, 0.2, 0.2) with alpha 0.6.
        const float grey = (color.r + color.g + color.b) / 3;
        return {lerp(color.r, grey, kDisabledGrey), lerp(color.g, grey, kDisabledGrey),
                lerp(color.b, grey, kDisabledGrey), color.a * kDisabledAlpha};
    }
    if (control->pressed())
        return {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a};
    return color;
}

}  // namespace

void UiPass::draw(Scene& scene) {
    const Screen& screen = scene.system<Screen>();
    renderer_.set_view({0, static_cast<float>(screen.width()), 0, static_cast<float>(screen.height())});
    const Canvas& canvas = scene.system<Canvas>();
    const float canvas_scale = canvas.scale();

    for (const UiLayoutEntry& entry : canvas.layout()) {
        const Object& object = entry.rect->object();
        const UiImage* image = live_on<UiImage>(object);
        const UiText* text = live_on<UiText>(object);
        const UiWorldView* view = live_on<UiWorldView>(object);
        if (image == nullptr && text == nullptr && view == nullptr) continue;
        drawing_.set_clip(entry.clipped ? std::optional(entry.clip) : std::nullopt);
        if (image != nullptr) draw_image(entry, *image);
        if (text != nullptr) draw_text(entry, *text, canvas_scale);
        if (view != nullptr) draw_world_view(entry, *view, canvas_scale);
    }
    // The last element's clip would otherwise stay set for what drawing_ draws next.
    drawing_.set_clip(std::nullopt);
}

void UiPass::draw_world_view(const UiLayoutEntry& entry, const UiWorldView& view, float canvas_scale) {
    const Rect& box = entry.screen;
    const Vec2 laid_out = entry.laid_out;
    // The element's own and its ancestors' scale, which its world drawing follows as the box does.
    const float kx = laid_out.x > 0 ? (box.max.x - box.min.x) / laid_out.x : 1;
    const float ky = laid_out.y > 0 ? (box.max.y - box.min.y) / laid_out.y : 1;
    const float unit = view.pixels_per_unit * canvas_scale;
    // The negated test also turns away NaN, and a scale animated down to zero draws nothing.
    if (!(unit > 0 && kx > 0 && ky > 0)) return;
    const Vec2 centre = box.centre();
    // The origin lands on the centre of the box. With unit 50, kx 0.5 and centre.x 400, x = 2 goes
    // to 450.
    const Affine to_screen{unit * kx, 0, centre.x, 0, unit * ky, centre.y};
    // draw_subtree takes a plain rectangle, so having no clip is expressed as one far larger than
    // a screen.
    const Rect everywhere{{-1e9f, -1e9f}, {1e9f, 1e9f}};
    Rect clip = entry.clipped ? entry.clip : everywhere;
    if (view.clip_to_rect) clip = intersection(clip, box);
    world_.draw_subtree(entry.rect->object(), to_screen, unit * std::max(kx, ky), clip);
}

void UiPass::draw_image(const UiLayoutEntry& entry, const UiImage& image) {
    const Rect& box = entry.screen;
    if (!(box.max.x > box.min.x && box.max.y > box.min.y)) return;
    const AtlasRegion* region = &atlas_.white();
    if (image.sprite) {
        const SpriteArt& art = *image.sprite;
        if (!(art.size.x > 0 && art.size.y > 0)) return;
        // Painted for the element's laid-out size, not its animated scale: a popping dialog repaints nothing.
        const Vec2 laid_out = entry.laid_out;
        // The larger ratio wins, so neither axis has to be enlarged: 2x1 art laid out at 100x80
        // gives 50 and 80, and is painted for 80.
        region = sprites_.find(image.sprite, std::max(laid_out.x / art.size.x, laid_out.y / art.size.y),
                               image.painted);
        // Null covers both a sprite that paints nothing and one still being painted in the
        // background; either way the element's image is left out of this frame.
        if (region == nullptr) return;
    }
    const FillTarget target{box, region->uv, premultiplied(control_look(entry.rect->object(), image.color))};
    switch (image.fill_method) {
        case FillMethod::none:
            drawing_.quad(region->texture, horizontal_fill(target, 1).corners, target.uv, target.tint);
            break;
        case FillMethod::horizontal: {
            const FillQuad part = horizontal_fill(target, image.fill_amount);
            drawing_.quad(region->texture, part.corners, part.uv, target.tint);
            break;
        }
        case FillMethod::radial:
            fan_.clear();
            radial_fill(target, image.fill_amount, fan_);
            drawing_.triangles(region->texture, fan_);
            break;
    }
}

void UiPass::draw_text(const UiLayoutEntry& entry, const UiText& text, float canvas_scale) {
    if (text.text.empty() || !(text.size > 0)) return;
    // The element's own scale is left out, so a growing or shrinking label keeps its baked glyphs
    // and is stretched by kx and ky instead. Size 24 at canvas scale 1.5 gives 36.
    const int pixel_size =
        static_cast<int>(std::lround(std::min(text.size * canvas_scale, kMaxFontPixelSize)));
    // A size under half a pixel rounds to 0, hence the floor of 1.
    const GlyphPage* page = glyphs_.find(text.font, std::max(pixel_size, 1), text.text);
    if (page == nullptr) return;

    const Rect& box = entry.screen;
    const Vec2 laid_out = entry.laid_out;
    // The element's scale (its own and its parents'), which the glyphs follow as the box does.
    float kx = laid_out.x > 0 ? (box.max.x - box.min.x) / laid_out.x : 1;
    float ky = laid_out.y > 0 ? (box.max.y - box.min.y) / laid_out.y : 1;
    if (!(kx > 0 && ky > 0)) return;
    TextLayouts::Text& laid =
        texts_.get(*page, {text.id(), text.font, pixel_size, text.text, text.align, text.valign});
    const TextLayout& layout = laid.layout;
    if (const float wide = layout.box_size.x * kx; text.fit_width && wide > box.max.x - box.min.x) {
        // Both axes shrink alike to keep the glyphs' proportions: text 300 wide in a box of 200 is
        // scaled by 2/3.
        const float fit = (box.max.x - box.min.x) / wide;
        kx *= fit;
        ky *= fit;
    }
    Vec2 anchor{text.align == HAlign::left    ? box.min.x
                : text.align == HAlign::right ? box.max.x
                                              : (box.min.x + box.max.x) / 2,
                text.valign == VAlign::top      ? box.max.y
                : text.valign == VAlign::middle ? (box.min.y + box.max.y) / 2
                                                : box.min.y};
    // Unscaled text lands on whole pixels, as the glyphs were rendered.
    if (std::abs(kx - 1) < 1e-3f && std::abs(ky - 1) < 1e-3f)
        anchor = {std::round(anchor.x), std::round(anchor.y)};

    const Color tint = premultiplied(text.color);
    // The lambda below runs only when the layout is new or this differs from the last placement,
    // so whatever the quads depend on besides the layout must be in here, or old quads would be
    // drawn again.
    const TextLayouts::Placement placement{.to_view = {kx, 0, anchor.x, 0, ky, anchor.y},
                                           .tint = tint,
                                           .clip = drawing_.clip(),
                                           .view = renderer_.view()};
    texts_.draw(renderer_, page->region.texture, laid, placement, [&] {
        for (const GlyphQuad& q : layout.quads) {
            const float left = anchor.x + q.position.x * kx;
            // Layout y grows downwards and screen y upwards. With anchor.y 500, position.y 10,
            // height 20 and ky 1, the top is 490 and the bottom 470.
            const float top = anchor.y - q.position.y * ky;
            const float right = left + q.size.x * kx;
            const float bottom = top - q.size.y * ky;
            const Corners corners{Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
            drawing_.quad(page->region.texture, corners, page->uv(q.uv), tint);
        }
    });
}

}  // namespace platform::gl
