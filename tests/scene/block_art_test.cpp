// The arrows are the game's instructions: each kind must show the swipe that knocks it out, and the
// scrolling strips must wrap without a jump.

#include "scene/art/block_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/rect_mask.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"

namespace {

using T = IBlock::BlockType;

struct LookCase {
    T type;
    bool points_left;  // the way to swipe, or for reverse kinds the way not to
    bool reverse;
    bool scrolling;
};

constexpr LookCase kLooks[] = {
    {T::Normal_Left, false, false, false},      {T::Normal_right, true, false, false},
    {T::Reverse_Left, false, true, false},      {T::Reverse_Right, true, true, false},
    {T::Rotate_left, false, false, true},       {T::Rotate_right, true, false, true},
    {T::Rotate_ReverseLeft, false, true, true}, {T::Rotate_ReverseRight, true, true, true},
    {T::Tap_Left, false, false, false},         {T::Tap_reverseRight, true, true, false},
};

// A left swipe is the LeftHit, which only Normal_right, Reverse_Left and their kin accept.
TEST(BlockArt, EachKindShowsTheSwipeItTakesOrTheOneItRefusesOnABand) {
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const scene::BlockLook look = scene::block_look(c.type);
        EXPECT_EQ(look.points_left, c.points_left);
        EXPECT_EQ(look.reverse, c.reverse);
        EXPECT_EQ(look.scrolling, c.scrolling);
    }
}

// The block behaviour tints its first child and scrolls that child's first child.
TEST(BlockArt, TheBuiltBlockHasTheShapeItsBehaviourRelies) {
    const scene::BlockArt art = scene::make_block_art();
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(static_cast<int>(c.type));
        platform::Scene world;
        platform::Object& root = world.create("Block");
        scene::build_block_visual(root, c.type, art);
        platform::Object* body = root.child(0);
        ASSERT_TRUE(body);
        ASSERT_TRUE(body->get<platform::SpriteRenderer>());
        EXPECT_EQ(body->get<platform::SpriteRenderer>()->sprite, art.body);
        if (c.scrolling) {
            platform::Object* window = body->child(0);
            ASSERT_TRUE(window);
            ASSERT_TRUE(window->get<platform::RectMask>());
            EXPECT_EQ(window->get<platform::RectMask>()->size, scene::kArrowWindow);
            EXPECT_FALSE(body->get<platform::RectMask>()) << "the slab itself is not clipped";
            platform::Object* arrows = window->child(0);
            ASSERT_TRUE(arrows);
            EXPECT_EQ(arrows->name(), "Arrows");
            const platform::Sprite& strip =
                c.reverse ? (c.points_left ? art.reverse_strip_left : art.reverse_strip_right)
                          : (c.points_left ? art.strip_left : art.strip_right);
            EXPECT_EQ(arrows->get<platform::SpriteRenderer>()->sprite, strip);
        } else {
            platform::Object* arrow = body->find_child("Arrow");
            ASSERT_TRUE(arrow);
            const platform::Sprite& chevron =
                c.reverse ? (c.points_left ? art.reverse_chevron_left : art.reverse_chevron_right)
                          : (c.points_left ? art.chevron_left : art.chevron_right);
            EXPECT_EQ(arrow->get<platform::SpriteRenderer>()->sprite, chevron);
        }
        EXPECT_EQ(body->find_child("Band") != nullptr, c.reverse);
    }
}

// The container jumps from one end of its range to the other: the strip must look the same there.
TEST(BlockArt, AScrollingStripLooksTheSameAfterItsJump) {
    constexpr float kPixelsPerUnit = 1920.0f / 11.0f;
    for (const platform::Sprite& sprite :
         {scene::make_block_art().strip_left, scene::make_block_art().reverse_strip_right}) {
        SCOPED_TRACE(sprite->name);
        const platform::Image strip = sprite->paint(kPixelsPerUnit);
        ASSERT_FALSE(strip.empty());
        std::vector<double> ink(static_cast<std::size_t>(strip.width), 0);  // per column
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < strip.width; ++x) ink[static_cast<std::size_t>(x)] += strip.pixel(x, y)[3];
        // Two pitches of columns left of the middle against the same columns one jump to the right; each
        // chevron may sit a pixel off.
        const int jump = static_cast<int>(std::lround(2 * scene::kArrowScrollRange * kPixelsPerUnit));
        const int from = strip.width / 2 - static_cast<int>(2.6f * kPixelsPerUnit);
        const int span = static_cast<int>(2 * scene::kArrowPitch * kPixelsPerUnit);
        double total = 0, best = 1e300;
        for (int x = from; x < from + span; ++x) total += ink[static_cast<std::size_t>(x)];
        for (int off = -1; off <= 1; ++off) {
            double diff = 0;
            for (int x = from; x < from + span; ++x)
                diff += std::abs(ink[static_cast<std::size_t>(x)] -
                                 ink[static_cast<std::size_t>(x + jump + off)]);
            best = std::min(best, diff);
        }
        ASSERT_GT(total, 0);
        EXPECT_LT(best, total * 0.1);
    }
}

}  // namespace
