/*
 * Cuts quads and triangles to the clip rectangle in software before handing them to the renderer.
 * Quads wholly outside are dropped and those wholly inside pass through uncut; the rest go through
 * cut_polygon(), which reads polygon_ and appends triangles to out_. Callers therefore clear out_
 * once, then fill polygon_ before each cut.
 */
#include "platform/gl/clipped_drawing.h"

#include <algorithm>

namespace platform::gl {
namespace {

Vertex between(const Vertex& a, const Vertex& b, float t) {
    return {{lerp(a.position.x, b.position.x, t), lerp(a.position.y, b.position.y, t)},
            {lerp(a.uv.x, b.uv.x, t), lerp(a.uv.y, b.uv.y, t)},
            lerp(a.color, b.color, t)};
}

// One step of Sutherland-Hodgman: keeps the part of `in` where side(p) >= 0.
template <class Side>
void keep_side(const std::vector<Vertex>& in, std::vector<Vertex>& out, Side side) {
    // Cleared before in is read, so the two must be different vectors.
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % in.size()];
        const float da = side(a.position), db = side(b.position);
        if (da >= 0) out.push_back(a);
        // The signs differ here, so the divisor is never zero: da = 3 and db = -1 cut at t = 0.75.
        if ((da >= 0) != (db >= 0)) out.push_back(between(a, b, da / (da - db)));
    }
}

}  // namespace

void ClippedDrawing::clipped_quad(Texture texture, const Corners& corners, const Rect& b, const UvRect& uv,
                                  Color tint) {
    const Rect& r = *clip_;
    // Touching counts as outside: with a clip ending at x = 10, a quad starting at 10 is dropped.
    if (b.min.x >= r.max.x || b.max.x <= r.min.x || b.min.y >= r.max.y || b.max.y <= r.min.y) return;
    if (b.min.x >= r.min.x && b.max.x <= r.max.x && b.min.y >= r.min.y && b.max.y <= r.max.y) {
        renderer_.draw_quad(texture, corners, uv, tint);
        return;
    }
    // The quad's top edge shows the top of the uv rect, as draw_quad has it.
    polygon_ = {{corners[0], {uv.u0, uv.v1}, tint},
                {corners[1], {uv.u1, uv.v1}, tint},
                {corners[2], {uv.u1, uv.v0}, tint},
                {corners[3], {uv.u0, uv.v0}, tint}};
    out_.clear();
    cut_polygon();
    renderer_.draw_triangles(texture, out_);
}

void ClippedDrawing::triangles(Texture texture, std::span<const Vertex> vertices) {
    if (!clip_) {
        renderer_.draw_triangles(texture, vertices);
        return;
    }
    out_.clear();
    // One or two vertices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        polygon_.assign(vertices.begin() + static_cast<std::ptrdiff_t>(i),
                        vertices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        cut_polygon();
    }
    renderer_.draw_triangles(texture, out_);
}

// Needs a clip set. The four passes alternate between the buffers, and their even number leaves
// the result in polygon_.
void ClippedDrawing::cut_polygon() {
    const Rect& r = *clip_;
    keep_side(polygon_, scratch_, [&](Vec2 p) { return p.x - r.min.x; });
    keep_side(scratch_, polygon_, [&](Vec2 p) { return r.max.x - p.x; });
    keep_side(polygon_, scratch_, [&](Vec2 p) { return p.y - r.min.y; });
    keep_side(scratch_, polygon_, [&](Vec2 p) { return r.max.y - p.y; });
    // Fewer than three vertices left add nothing; five give three triangles.
    for (std::size_t i = 1; i + 1 < polygon_.size(); ++i) {
        out_.push_back(polygon_[0]);
        out_.push_back(polygon_[i]);
        out_.push_back(polygon_[i + 1]);
    }
}

}  // namespace platform::gl
