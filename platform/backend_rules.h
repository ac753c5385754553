#pragma once
// What every backend with a device does alike, kept in one place so the desktop and the browser cannot
// drift apart.

#include <algorithm>

namespace platform {

// About what a phone gives for a plain buzz.
constexpr int kVibrationMilliseconds = 250;

// Atlas pages about the size of the screen's pictures at its density, so that a frame's pictures share
// one page (a frame draws in a call per page it reaches): half as long again as the screen's longer
// side, as a power of two from 1024 to 4096. A small screen does not pay at start-up for clearing a page
// it would never fill, and no page is larger than a phone's GPU takes in its stride.
constexpr int kLargestAtlasPage = 4096;
constexpr int atlas_page_for(int width, int height) {
    constexpr int kSmallest = 1024;
    const long longer = std::max(width, height);
    int side = kSmallest;
    while (side < longer * 3 / 2 && side < kLargestAtlasPage) side *= 2;
    return side;
}

// Whether a page of atlas_page_for's size holds the screen's pictures: not where it had to stop short.
constexpr bool atlas_page_holds(int width, int height) {
    return static_cast<long>(std::max(width, height)) * 3 / 2 <= kLargestAtlasPage;
}

}  // namespace platform
