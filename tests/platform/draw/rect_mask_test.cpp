#include "platform/draw/rect_mask.h"

#include <gtest/gtest.h>

#include "platform/scene.h"

namespace platform {
namespace {

TEST(RectMask, WorldRectFollowsParentTransformAndOffset) {
    Scene scene;
    Object& block = scene.create("Block");
    block.set_local_position({2, 3, 0});
    block.set_local_scale({2, -1, 1});  // mirrored in y: the rectangle keeps a positive size
    Object& arrows = scene.create("Arrows", &block);
    arrows.set_local_position({0.5f, 0, 0});
    auto& mask = arrows.add<RectMask>();
    mask.size = {1, 2};
    mask.offset = {0, 0.25f};

    // Centre: local (0.5, 0.25) through the parent's scale (2, -1) then (2, 3) -> (3, 2.75).
    EXPECT_EQ(mask.world_rect(), (Rect{{2, 1.75f}, {4, 3.75f}}));
}

}  // namespace
}  // namespace platform
