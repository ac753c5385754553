/*
 * Turns shape descriptions into signed distance fields that can be sampled along pixel rows. The
 * ShapeField constructor dispatches on the variant to a build overload, which checks the
 * parameters, works out geometry and returns a Built: an evaluator plus its bounding box.
 * Evaluators are small function objects; FormOf wraps them behind the Form interface so that a row
 * costs one virtual call rather than one per sample. A Built without a form means an empty shape,
 * and ShapeField then reports infinite distance everywhere.
 */
#include "platform/shapes/shape_sdf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies clockwise of a on screen, because y runs down: cross({1, 0}, {0, 1}) is 1.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float length(Vec2 v) {
    return std::sqrt(dot(v, v));
}

bool finite(float v) {
    return std::isfinite(v);
}
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool positive(float v) {
    return std::isfinite(v) && v > 0;
}

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = dot(ba, ba);
    // Clamping h keeps the nearest point between the two ends. Coincident ends would divide zero
    // by zero, so h becomes 0 and the distance is measured to a; this is what lets a capsule with
    // a == b come out as a disc.
    const float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return length(pa - ba * h);
}

// The quadrant of p chooses the corner radius. Each radius must be at most half the short side, as
// build() ensures: then the radius cancels out on the centre lines, and quadrants with different
// radii meet without a jump.
struct RoundRectSdf {
    Vec2 center, half;
    float radius[4];  // top-left, top-right, bottom-right, bottom-left

    float operator()(Vec2 p) const {
        const Vec2 q = p - center;
        const float r = q.x < 0 ? (q.y < 0 ? radius[0] : radius[3]) : (q.y < 0 ? radius[1] : radius[2]);
        const float qx = std::abs(q.x) - half.x + r;
        const float qy = std::abs(q.y) - half.y + r;
        // The first term is the depth inside, the second the distance outside the inset corner
        // centre. With half {10, 5}, r 2 and q at the square corner {10, 5}, qx and qy are both 2,
        // giving 2.83 - 2 = 0.83 outside.
        return std::min(std::max(qx, qy), 0.0f) + length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) - r;
    }
};

struct CircleSdf {
    Vec2 center;
    float radius;
    float operator()(Vec2 p) const { return length(p - center) - radius; }
};

// Not an exact distance, but first-order right at the outline, which is all anti-aliasing needs.
struct EllipseSdf {
    Vec2 center, radii;
    float operator()(Vec2 p) const {
        const Vec2 q = p - center;
        const float k0 = length({q.x / radii.x, q.y / radii.y});
        const float k1 = length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
        // With radii {4, 2} and q {6, 0}, k0 is 1.5 and k1 is 0.375, giving 2, the true distance
        // along that axis. At the centre k1 is 0 and the quotient undefined, so the depth to the
        // nearest side is returned instead.
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
    }
};

struct RingSdf {
    Vec2 center;
    float radius, half_thickness;
    // When half_thickness exceeds radius the hole closes: radius 3 and half_thickness 4 give -1 at
    // the centre.
    float operator()(Vec2 p) const { return std::abs(length(p - center) - radius) - half_thickness; }
};

// Folded about the arc's middle so only one end needs testing.
struct ArcSdf {
    Vec2 center, axis, end;  // end: the arc's end in the folded frame, (cos, sin) of half the sweep
    float radius, half_thickness;
    bool round_caps;

    float operator()(Vec2 p) const {
        const Vec2 d = p - center;
        const Vec2 q{dot(d, axis), std::abs(cross(axis, d))};
        // Since end has unit length, this is the perpendicular distance from the line through the
        // centre and the arc's end. The sign test works for half sweeps strictly between 0 and pi,
        // which is why build() turns full sweeps into a Ring.
        const float beyond = cross(end, q);  // > 0 past the end
        const float ring = std::abs(length(q) - radius) - half_thickness;
        if (round_caps) return beyond > 0 ? length(q - end * radius) - half_thickness : ring;
        // For flat caps, along is how far the point's position on the end line falls outside the
        // band, so cap is the distance to the straight end edge. With radius 10, half_thickness 2,
        // end {0, 1} and q {-3, 10}, beyond is 3, along is 0 and the result is 3. Before the end,
        // cap is negated so that max picks the shallower depth.
        const float along = std::max(std::abs(dot(q, end) - radius) - half_thickness, 0.0f);
        const float cap = std::sqrt(beyond * beyond + along * along);
        return std::max(ring, beyond > 0 ? cap : -cap);
    }
};

struct PolylineSdf {
    std::vector<Vec2> points;
    float radius;
    // Taking the minimum over the centre lines before subtracting the radius gives round joins and
    // ends without extra work. Fewer than two points would leave the distance infinite.
    float operator()(Vec2 p) const {
        float d = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            d = std::min(d, segment_distance(p, points[i], points[i + 1]));
        return d - radius;
    }
};

// Distance to the nearest edge; inside or outside by the winding number of the outline.
struct PolygonSdf {
    std::vector<Vec2> points;
    FillRule rule;
    float rounding;

    float operator()(Vec2 p) const {
        float best = std::numeric_limits<float>::infinity();
        int winding = 0;
        const std::size_t n = points.size();
        // j starts at the last point so that the closing edge is included. Squared distances are
        // compared, leaving a single square root for the end.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = points[j];
            const Vec2 e = points[i] - a;
            const Vec2 w = p - a;
            const float len2 = dot(e, e);
            const float h = len2 > 0 ? std::clamp(dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
            const Vec2 off = w - e * h;
            best = std::min(best, dot(off, off));
            // The half-open test counts a vertex level with p once. For p.y 5, an edge from y 2 to
            // 5 is not counted but the next one from 5 to 8 is; horizontal edges add nothing.
            if (a.y <= p.y) {
                if (points[i].y > p.y && cross(e, w) > 0) ++winding;
            } else if (points[i].y <= p.y && cross(e, w) < 0) {
                --winding;
            }
        }
        // Each crossing changes winding by one, so its lowest bit is the parity of the crossings.
        // A region wound twice, like the middle of a pentagram, is inside for nonzero and outside
        // for even_odd.
        const bool inside = rule == FillRule::nonzero ? winding != 0 : (winding & 1) != 0;
        const float d = std::sqrt(best);
        return (inside ? -d : d) - rounding;
    }
};

// Two circular lobes tangent to two 45-degree lines meeting at the tip; exact.
struct HeartSdf {
    Vec2 tip;
    float unit;  // design units per unit of the canonical heart

    static constexpr float kLobeRadius = 0.35355339f;  // sqrt(2) / 4
    // The lobe centre is at {0.25, 0.75} above the tip, so the extents are its coordinates plus
    // the lobe radius.
    static constexpr float kHalfWidth = 0.25f + kLobeRadius;
    static constexpr float kHeight = 0.75f + kLobeRadius;

    float operator()(Vec2 p) const {
        // Mirrors the point into the right half, puts the tip at the origin with y up, and divides
        // by unit. Results are multiplied by unit again, since callers compare them with bands in
        // design units.
        const Vec2 q{std::abs(p.x - tip.x) / unit, (tip.y - p.y) / unit};
        // Beyond the line x + y = 1, which runs through the lobe's centre, the lobe's arc is the
        // nearest outline.
        if (q.x + q.y > 1) return (length(q - Vec2{0.25f, 0.75f}) - kLobeRadius) * unit;
        const Vec2 top = q - Vec2{0, 1};
        // m projects q onto the 45-degree side, stopping at the tip. The other candidate, {0, 1},
        // is the notch where the two lobes meet.
        const float m = 0.5f * std::max(q.x + q.y, 0.0f);
        const Vec2 side = q - Vec2{m, m};
        const float d = std::sqrt(std::min(dot(top, top), dot(side, side)));
        return (q.x > q.y ? d : -d) * unit;
    }
};

}  // namespace

struct ShapeField::Form {
    virtual ~Form() = default;
    virtual float distance(Vec2 p) const = 0;
    virtual void distances(Vec2 start, float step, int count, float band, float* out) const = 0;
};

namespace {

// lipschitz: how fast the field may change per unit of distance it reports (1 for exact fields);
// skipping ahead is only safe by the reported distance divided by it.
template <class Sdf>
struct FormOf final : ShapeField::Form {
    Sdf sdf;
    float lipschitz = 1;

    explicit FormOf(Sdf s, float l = 1) : sdf(std::move(s)), lipschitz(l) {}

    float distance(Vec2 p) const override { return sdf(p); }

    // Evaluates a sample, then works out how many following samples cannot reach the band and
    // fills those with estimates.
    void distances(Vec2 start, float step, int count, float band, float* out) const override {
        int i = 0;
        while (i < count) {
            const float d = sdf({start.x + step * static_cast<float>(i), start.y});
            out[i] = d;
            // Number of steps before the field could enter the band. With d 10, band 0.5 and step
            // 1, an exact field has room 9.5 and skips 9 samples; a lipschitz of 2 gives 4.75 and
            // skips 4. A not-a-number distance fails the test below and advances by one.
            const float room = (std::abs(d) - band) / (lipschitz * step);
            const int left = count - 1 - i;
            if (room >= 1) {
                // Compared as floats first, because a huge room would not fit in an int.
                const int skip = room >= static_cast<float>(left) ? left : static_cast<int>(room);
                // Estimates move towards zero by one step per sample. In the example they run from
                // 9 down to 1, still beyond the band and on the same side; this needs lipschitz to
                // be at least 1.
                const float dir = d > 0 ? -step : step;
                for (int j = 1; j <= skip; ++j) out[i + j] = d + dir * static_cast<float>(j);
                i += skip + 1;
            } else {
                ++i;
            }
        }
    }
};

template <class Sdf>
std::unique_ptr<ShapeField::Form> make_form(Sdf sdf, float lipschitz = 1) {
    return std::make_unique<FormOf<Sdf>>(std::move(sdf), lipschitz);
}

// A null form marks rejected parameters; the box is then meaningless.
struct Built {
    std::unique_ptr<ShapeField::Form> form;
    Vec2 min, max;
};

Built around(std::unique_ptr<ShapeField::Form> form, Vec2 center, Vec2 half) {
    return {std::move(form), center - half, center + half};
}

// Needs at least one point. The box is taken before the points are moved into the evaluator, then
// grown by rounding because the field is grown by it too.
Built build_polygon(std::vector<Vec2> points, FillRule rule, float rounding) {
    Vec2 lo = points.front(), hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vec2 grow{rounding, rounding};
    return {make_form(PolygonSdf{std::move(points), rule, rounding}), lo - grow, hi + grow};
}

Built build(const RoundedRect& s) {
    if (!finite(s.pos) || !positive(s.size.x) || !positive(s.size.y)) return {};
    const Vec2 half = s.size * 0.5f;
    const float most = std::min(half.x, half.y);
    // A bad radius gives a square corner instead of rejecting the whole shape. A 40 x 20 rectangle
    // with radius 15 gets 10.
    auto fit = [most](float r) { return finite(r) ? std::clamp(r, 0.0f, most) : 0.0f; };
    const RoundRectSdf sdf{s.pos + half,
                           half,
                           {fit(s.radius.top_left), fit(s.radius.top_right), fit(s.radius.bottom_right),
                            fit(s.radius.bottom_left)}};
    return around(make_form(sdf), sdf.center, half);
}

Built build(const Circle& s) {
    if (!finite(s.center) || !positive(s.radius)) return {};
    return around(make_form(CircleSdf{s.center, s.radius}), s.center, {s.radius, s.radius});
}

Built build(const Ellipse& s) {
    if (!finite(s.center) || !positive(s.radii.x) || !positive(s.radii.y)) return {};
    // Equal radii have an exact field, which also allows full skips.
    if (s.radii.x == s.radii.y) return build(Circle{s.center, s.radii.x});
    const float ratio = std::max(s.radii.x, s.radii.y) / std::min(s.radii.x, s.radii.y);
    // The ellipse's field is approximate, so the skip is divided by the ratio of its radii, up to
    // 4.
    return around(make_form(EllipseSdf{s.center, s.radii}, std::min(ratio, 4.0f)), s.center, s.radii);
}

Built build(const Ring& s) {
    if (!finite(s.center) || !positive(s.radius) || !positive(s.thickness)) return {};
    const float outer = s.radius + s.thickness * 0.5f;
    return around(make_form(RingSdf{s.center, s.radius, s.thickness * 0.5f}), s.center, {outer, outer});
}

Built build(const Arc& s) {
    // An arc with equal angles is empty, even with round caps.
    if (!finite(s.center) || !positive(s.radius) || !positive(s.thickness) || !finite(s.start) ||
        !finite(s.end) || s.start == s.end)
        return {};
    const float sweep = std::abs(s.end - s.start);
    if (sweep >= 2 * kPi) return build(Ring{s.center, s.radius, s.thickness});
    // The arc is stored as its middle direction and half its sweep, so swapping start and end
    // changes nothing. From 0 to pi / 2, both are pi / 4.
    const float middle = (s.start + s.end) * 0.5f;
    const float half = sweep * 0.5f;
    const ArcSdf sdf{s.center,
                     {std::cos(middle), std::sin(middle)},
                     {std::cos(half), std::sin(half)},
                     s.radius,
                     s.thickness * 0.5f,
                     s.round_caps};
    // The box is that of the whole ring: larger than the arc needs, but it also holds the round
    // caps.
    const float outer = s.radius + s.thickness * 0.5f;
    return around(make_form(sdf), s.center, {outer, outer});
}

Built build(const Capsule& s) {
    if (!finite(s.a) || !finite(s.b) || !positive(s.radius)) return {};
    const Vec2 r{s.radius, s.radius};
    const Vec2 lo{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y)};
    const Vec2 hi{std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)};
    return {make_form(PolylineSdf{{s.a, s.b}, s.radius}), lo - r, hi + r};
}

Built build(const Polygon& s) {
    if (s.points.size() < 3 || !finite(s.rounding) || s.rounding < 0) return {};
    for (Vec2 p : s.points)
        if (!finite(p)) return {};
    return build_polygon(s.points, s.rule, s.rounding);
}

Built build(const Chevron& s) {
    const float len = length(s.direction);
    if (!finite(s.center) || !positive(s.length) || !positive(s.width) || !positive(s.thickness) ||
        !positive(len))
        return {};
    // Half the stroke, reduced when the box is too small so that the offsets below do not turn
    // negative. With length 14, width 20 and thickness 5, r is 2.5, the tip lies 4.5 ahead and the
    // arm ends 7.5 aside; adding r back gives 7 and 10, half the box.
    const float r = std::min({s.thickness, s.length, s.width}) * 0.5f;
    const Vec2 along = s.direction * (1 / len);
    const Vec2 across{-along.y, along.x};
    const Vec2 tip = s.center + along * (s.length * 0.5f - r);
    const Vec2 back = s.center - along * (s.length * 0.5f - r);
    const float spread = s.width * 0.5f - r;
    const std::vector<Vec2> arms{back + across * spread, tip, back - across * spread};
    Vec2 lo = arms[0], hi = arms[0];
    for (Vec2 p : arms) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {make_form(PolylineSdf{arms, r}), lo - Vec2{r, r}, hi + Vec2{r, r}};
}

Built build(const Heart& s) {
    if (!finite(s.center) || !positive(s.width)) return {};
    const float unit = s.width / (2 * HeartSdf::kHalfWidth);
    const Vec2 half{s.width * 0.5f, HeartSdf::kHeight * unit * 0.5f};
    // HeartSdf measures from the tip, which lies half the height below the centre because y runs
    // down.
    return around(make_form(HeartSdf{s.center + Vec2{0, half.y}, unit}), s.center, half);
}

Built build(const Star& s) {
    // Two points already make four corners, so pts[0] to pts[2] below exist. The upper limit
    // bounds the outline to 2000 corners, all visited per sample.
    if (!finite(s.center) || s.points < 2 || s.points > 1000 || !positive(s.outer_radius) ||
        !positive(s.inner_radius) || !finite(s.rounding) || !finite(s.rotation))
        return {};
    const int n = s.points;
    // Keeps the shrunken tip radius at half the outer radius or more.
    const float rounding = std::clamp(s.rounding, 0.0f, s.outer_radius * 0.5f);
    auto outline = [&](float outer, float inner) {
        std::vector<Vec2> pts;
        pts.reserve(static_cast<std::size_t>(n) * 2);
        for (int i = 0; i < 2 * n; ++i) {
            // Starting at -pi / 2 points the first tip up. Corners are pi / n apart, 36 degrees
            // for five points, with tips at even i.
            const float angle = s.rotation - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(n);
            const float r = i % 2 == 0 ? outer : inner;
            pts.push_back(s.center + Vec2{std::cos(angle), std::sin(angle)} * r);
        }
        return pts;
    };
    // Tips are pulled in by rounding because the polygon grows by it: 50 with rounding 5 is built
    // at 45 and ends at 50.
    std::vector<Vec2> pts = outline(s.outer_radius - rounding, s.inner_radius);
    if (rounding > 0) {
        // Growing the outline pushes each inner corner out by rounding / sin(half its outside
        // angle); pull it in by as much so the star keeps its proportions.
        const Vec2 to_a = pts[0] - pts[1];
        const Vec2 to_b = pts[2] - pts[1];
        const float cos_angle = std::clamp(dot(to_a, to_b) / (length(to_a) * length(to_b)), -1.0f, 1.0f);
        // The clamp above keeps rounding error out of acos; the 0.05 floor limits the push to 20
        // times the rounding for very sharp corners. At 120 degrees, rounding 5 pushes by 5 /
        // 0.866, about 5.8.
        const float push = rounding / std::max(std::sin(std::acos(cos_angle) * 0.5f), 0.05f);
        // Keeping a tenth of the inner radius stops a large push from carrying the inner corners
        // through the centre.
        pts = outline(s.outer_radius - rounding, std::max(s.inner_radius - push, s.inner_radius * 0.1f));
    }
    return build_polygon(std::move(pts), FillRule::nonzero, rounding);
}

}  // namespace

ShapeField::ShapeField(const Shape& shape) {
    Built b = std::visit([](const auto& s) { return build(s); }, shape);
    // Finite parameters can still overflow when added, so the box is checked as well; on failure
    // the field stays empty.
    if (!b.form || !finite(b.min) || !finite(b.max)) return;
    form_ = std::move(b.form);
    min_ = b.min;
    max_ = b.max;
}

// Defined here, where Form is complete, because unique_ptr must be able to delete it.
ShapeField::~ShapeField() = default;
ShapeField::ShapeField(ShapeField&&) noexcept = default;
ShapeField& ShapeField::operator=(ShapeField&&) noexcept = default;

float ShapeField::distance(Vec2 p) const {
    return form_ ? form_->distance(p) : std::numeric_limits<float>::infinity();
}

void ShapeField::distances(Vec2 start, float step, int count, float band, float* out) const {
    if (form_) {
        form_->distances(start, step, count, band, out);
        return;
    }
    // A negative count would make an invalid range, so it is treated as zero.
    std::fill(out, out + std::max(count, 0), std::numeric_limits<float>::infinity());
}

}  // namespace platform
