#pragma once
// Draws through the renderer with an optional clip rectangle applied to the geometry on the CPU: the
// parts outside are cut off, texture coordinates and colours follow the cut. Unlike a scissor, a clip
// never ends a batch, so masked sprites and scrolling lists cost no extra draw calls.

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "platform/gl/renderer.h"

namespace platform::gl {

// The smallest axis-aligned rectangle holding the corners. Inline: every quad drawn asks for it.
inline Rect bounds(const Corners& corners) {
    Rect r{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        r.min.x = std::min(r.min.x, c.x), r.max.x = std::max(r.max.x, c.x);
        r.min.y = std::min(r.min.y, c.y), r.max.y = std::max(r.max.y, c.y);
    }
    return r;
}

class ClippedDrawing final {
  public:
    explicit ClippedDrawing(Renderer& renderer) : renderer_(renderer) {}

    // In the coordinates of the renderer's current view; nothing clips without one.
    void set_clip(const std::optional<Rect>& clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    // A convex quad (see Corners) with its uv rect, as Renderer::draw_quad takes it.
    void quad(Texture texture, const Corners& corners, const UvRect& uv, Color tint) {
        if (clip_)
            quad(texture, corners, bounds(corners), uv, tint);
        else
            renderer_.draw_quad(texture, corners, uv, tint);
    }
    // The same, for a caller that has the corners' bounds already.
    void quad(Texture texture, const Corners& corners, const Rect& bounds, const UvRect& uv, Color tint) {
        if (clip_)
            clipped_quad(texture, corners, bounds, uv, tint);
        else
            renderer_.draw_quad(texture, corners, uv, tint);
    }
    // Whole triangles, each cut on its own.
    void triangles(Texture texture, std::span<const Vertex> vertices);

  private:
    void clipped_quad(Texture texture, const Corners& corners, const Rect& bounds, const UvRect& uv,
                      Color tint);
    // Cuts the convex polygon in polygon_ to the clip and appends its fan to out_.
    void cut_polygon();

    Renderer& renderer_;
    std::optional<Rect> clip_;
    // Reused: a frame allocates nothing once they have grown.
    std::vector<Vertex> polygon_, scratch_, out_;
};

}  // namespace platform::gl
