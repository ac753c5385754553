#pragma once
// Draws anti-aliased shapes, gradients and soft shadows into a picture on the CPU.
// Callers work in design units; the canvas's scale (pixels per unit) sets the output density, so
// the same drawing code gives crisp sprites on any screen.
//
//   ShapeCanvas canvas({120, 40}, 3.0f);                         // 360 x 120 pixels
//   const RoundedRect slab{{4, 2}, {112, 32}, 10};
//   canvas.shadow(slab, {.offset = {0, 3}, .blur = 6});
//   canvas.fill(slab, Paint::linear({0, 2}, {0, 34}, coral_light, coral));
//   canvas.fill(Chevron{{60, 18}, 14, 20, 5, {1, 0}}, Color{1, 1, 1, 1});

#include <vector>

#include "platform/image.h"
#include "platform/math.h"
#include "platform/shapes/shape_paint.h"
#include "platform/shapes/shape_sdf.h"

namespace platform {

// A blurred copy of a shape. blur is about twice the gaussian's standard deviation, as in CSS.
struct Shadow {
    Vec2 offset{0, 2};
    float blur = 6;
    float spread = 0;  // grows the shape (shrinks when negative) before blurring
    Color color{0, 0, 0, 0.3f};
};

class ShapeCanvas final {
  public:
    // size in design units; the picture is size * scale pixels, rounded up, and starts transparent.
    ShapeCanvas(Vec2 size, float scale);

    float scale() const { return scale_; }
    const Image& image() const { return image_; }
    // Hands the picture over; the canvas is empty afterwards.
    Image take_image();

    void fill(const Shape& shape, const Paint& paint);
    // A band of the given width centred on the outline.
    void stroke(const Shape& shape, float width, const Paint& paint);
    // Drawn under the shape: call it before filling the shape itself.
    void shadow(const Shape& shape, const Shadow& shadow = {});
    // A shadow cast inside the shape by its own edge: offset {0, 2} darkens the top rim. With a light
    // colour it makes a bevel's highlight.
    void inner_shadow(const Shape& shape, const Shadow& shadow);

    // Until the matching pop, everything drawn is also masked by this shape (and by earlier clips).
    void push_clip(const Shape& shape);
    void pop_clip();
    template <class Draw>
    void with_clip(const Shape& shape, Draw&& draw) {
        push_clip(shape);
        draw();
        pop_clip();
    }

  private:
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    struct Clip {
        std::vector<float> mask;  // coverage per pixel of the whole picture
        PixelRect rect;           // zero outside
    };

    // Pixels that a field's shape, moved by offset and grown by margin, may touch.
    PixelRect area(const ShapeField& field, Vec2 offset, float margin) const;
    Vec2 pixel_center(int x, int y) const;
    // Distances along one row of rect, or from its start moved back by offset.
    const float* row_distances(const ShapeField& field, const PixelRect& rect, int y, Vec2 offset, float band,
                               std::vector<float>& out) const;
    // cover holds one coverage per pixel of the row's span; composites paint "source over".
    void blend_row(int y, int x0, int x1, float* cover, const PaintSampler& paint);
    // For each row of rect: distances from the field moved by offset, turned into coverage by cover.
    template <class Cover>
    void paint_rows(const ShapeField& field, const PixelRect& rect, Vec2 offset, float band,
                    const PaintSampler& paint, Cover cover);

    Image image_;
    float scale_ = 1;
    std::vector<Clip> clips_;
    std::vector<float> distance_, second_distance_, cover_;
};

}  // namespace platform
