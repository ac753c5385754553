#pragma once
// A stand-in for the renderer that needs no GL: paints sprites at a chosen density and composes them
// into one picture (a contact sheet, or a mock-up of a screen from an object tree), to look at the art.

#include <map>
#include <vector>

#include "platform/draw/rect_mask.h"
#include "platform/draw/sprite.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/object.h"

namespace preview {

class PreviewCanvas final {
  public:
    PreviewCanvas(int width, int height, float pixels_per_unit, platform::Color backdrop);

    float pixels_per_unit() const { return ppu_; }
    const platform::Image& image() const { return image_; }
    // The world point shown at the picture's centre.
    void look_at(platform::Vec2 world) { centre_ = world; }

    // The sprite's pivot lands on `world`; rotation in degrees, counter-clockwise.
    void draw(const platform::SpriteArt& art, platform::Vec2 world, float rotation = 0,
              platform::Vec2 scale = {1, 1}, platform::Color tint = {1, 1, 1, 1},
              const platform::Rect* clip = nullptr);
    // Every active SpriteRenderer under root, in sorting order, with their masks.
    void draw_tree(const platform::Object& root);
    // A picture as it is, top-left corner at a pixel.
    void blit(const platform::Image& picture, int x, int y);

    void fill_rect(int x, int y, int w, int h, platform::Color color);

    // Painted once per sprite.
    const platform::Image& picture_of(const platform::SpriteArt& art);

  private:
    platform::Vec2 to_pixels(platform::Vec2 world) const;

    platform::Image image_;
    float ppu_;
    platform::Vec2 centre_{};
    std::map<const platform::SpriteArt*, platform::Image> painted_;
};

}  // namespace preview
