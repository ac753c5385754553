/*
 * Clamps a reported size to at least 1x1 and replaces an unusable density by 1.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {

void Screen::set_size(int width, int height, float density) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    density_ = density > 0 ? density : 1.0f;
}

}  // namespace platform
