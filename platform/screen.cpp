#include "platform/screen.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Screen::set_size(int width, int height, float density) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    density_ = density > 0 ? density : 1.0f;
}

void Screen::set_inset(ScreenInset inset) {
    for (float* edge : {&inset.left, &inset.right, &inset.bottom, &inset.top})
        if (!(std::isfinite(*edge) && *edge > 0)) *edge = 0;
    inset_ = inset;
}

Rect Screen::safe_area() const {
    // An inset wider than the screen (a stale one during a resize) shrinks evenly to leave a pixel.
    auto fit = [](float low, float high, float side) {
        const float room = side - 1;
        if (low + high <= room) return std::pair{low, high};
        const float keep = room / (low + high);
        return std::pair{low * keep, high * keep};
    };
    const Vec2 s = size();
    const auto [left, right] = fit(inset_.left, inset_.right, s.x);
    const auto [bottom, top] = fit(inset_.bottom, inset_.top, s.y);
    return {{left, bottom}, {s.x - right, s.y - top}};
}

}  // namespace platform
