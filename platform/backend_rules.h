#pragma once
// What every backend with a device does alike, kept in one place so the desktop and the browser cannot
// drift apart.

#include <algorithm>

namespace platform {

// About what a phone gives for a plain buzz.
constexpr int kVibrationMilliseconds = 250;

// Atlas pages about the size of the screen: room for its pictures at its density, and a small screen
// does not pay at start-up for clearing a page it will never fill.
constexpr int atlas_page_for(int width, int height) {
    return std::max(width, height) > 1024 ? 2048 : 1024;
}

}  // namespace platform
