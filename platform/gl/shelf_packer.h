#pragma once
// Places rectangles in a fixed area on shelves: rows as tall as their tallest rectangle, filled left to
// right. Sprites and glyph pages come in few heights, so shelves waste little and packing is quick.

#include <optional>
#include <vector>

namespace platform::gl {

struct PackedPosition {
    int x = 0, y = 0;  // top-left, y down
};

class ShelfPacker final {
  public:
    ShelfPacker(int width, int height);

    // Nothing when there is no room left (or the size is not positive).
    std::optional<PackedPosition> insert(int width, int height);
    // Forgets every rectangle: the whole area is free again.
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // width taken from the left
    };

    int width_;
    int height_;
    int top_ = 0;  // first row below the last shelf
    std::vector<Shelf> shelves_;
};

}  // namespace platform::gl
