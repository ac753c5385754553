#include "platform/gl/shelf_packer.h"

namespace platform::gl {
namespace {

// A rectangle joins a shelf at most this much taller than itself; a lower one opens its own shelf
// rather than waste the gap above it.
constexpr float kMaxShelfWaste = 1.4f;

}  // namespace

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {
}

std::optional<PackedPosition> ShelfPacker::insert(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = shelf.height >= height && shelf.used + width <= width_;
        const bool snug = static_cast<float>(shelf.height) <= static_cast<float>(height) * kMaxShelfWaste;
        if (fits && snug && (best == nullptr || shelf.height < best->height)) best = &shelf;
    }
    if (best == nullptr) {
        if (top_ + height <= height_) {
            best = &shelves_.emplace_back(Shelf{top_, height, 0});
            top_ += height;
        } else {
            // The area is full of shelves: any that still has room takes it, gap or not.
            for (Shelf& shelf : shelves_) {
                if (shelf.height >= height && shelf.used + width <= width_ &&
                    (best == nullptr || shelf.height < best->height))
                    best = &shelf;
            }
            if (best == nullptr) return std::nullopt;
        }
    }
    const PackedPosition at{best->used, best->y};
    best->used += width;
    return at;
}

void ShelfPacker::clear() {
    shelves_.clear();
    top_ = 0;
}

}  // namespace platform::gl
