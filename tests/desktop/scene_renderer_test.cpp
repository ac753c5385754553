/*
 * Draws small scenes in a real window and compares the pixels read back with colours and places
 * worked out from the same scene. The fixture opens the window, makes the renderer and then the
 * SceneRenderer, and shares one Scene and one Camera with the test bodies. A test fills the scene,
 * calls frame(), and turns world points or rectangle fractions into pixels for pixel_is and
 * count_colour, which take y upwards while image rows run downwards. Other tests read the
 * renderer's counters for painted sprites, glyph bakes and draw calls, to see what is kept between
 * frames and what is made ahead of need.
 */
#include "platform/gl/scene_renderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/draw/paint_ahead.h"
#include "platform/draw/rect_mask.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_world_view.h"

namespace platform::gl {
namespace {

// The screen has the 1080 by 1920 proportions of the canvas, so a canvas length divides by 4 to
// give pixels: 160 reference units are 40 pixels.
constexpr int kWidth = 270;  // 9:16, a quarter of the canvas's reference
constexpr int kHeight = 480;

// Channels run from 0 to 255 and are held as ints, so a difference in either direction keeps its
// sign until abs takes it.
struct Rgb {
    int r, g, b;
};

// The tolerance holds for each channel separately, and alpha is not compared.
bool near(const std::uint8_t* p, Rgb want, int tolerance) {
    return std::abs(p[0] - want.r) <= tolerance && std::abs(p[1] - want.g) <= tolerance &&
           std::abs(p[2] - want.b) <= tolerance;
}

// x, y in pixels with y up, as the screen and touches have them.
testing::AssertionResult pixel_is(const Image& image, Vec2 at, Rgb want, int tolerance = 6) {
    // The cast drops the fraction, so a point at 183.6 reads pixel 183.
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // This comes before the pixel is read: a point off the frame becomes a failed assertion with
    // its coordinates instead of a read outside the image.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return testing::AssertionFailure() << "(" << x << ", " << y << ") is off the frame";
    // Row 0 of the image is its top, so y is turned over: in a frame 480 rows high, y = 4 reads
    // row 475.
    const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
    if (near(p, want, tolerance)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2])
           << "), expected (" << want.r << ", " << want.g << ", " << want.b << ")";
}

// Pixels of a colour inside [min, max) (y up).
int count_colour(const Image& image, Vec2 min, Vec2 max, Rgb want) {
    int count = 0;
    // The box is clamped to the frame, so one that hangs over an edge counts only its visible
    // part, and an empty or inverted one gives 0. The match allows 40 per channel, against the 6
    // that pixel_is allows by default, so glyph pixels slightly blended with what lies behind them
    // still count as ink.
    for (int y = std::max(0, int(min.y)); y < std::min(image.height, int(max.y)); ++y)
        for (int x = std::max(0, int(min.x)); x < std::min(image.width, int(max.x)); ++x)
            if (near(image.pixel(x, image.height - 1 - y), want, 40)) ++count;
    return count;
}

Image filled(int width, int height, Rgb colour) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = std::uint8_t(colour.r), p[1] = std::uint8_t(colour.g), p[2] = std::uint8_t(colour.b),
            p[3] = 255;
        }
    return image;
}

// paints counts from the worker threads that may paint the sprite.
Sprite solid_sprite(std::string name, Vec2 size, Rgb colour, std::atomic<int>* paints = nullptr) {
    // The paint function keeps its own copies of size and colour, because it runs later, when a
    // renderer wants the picture. The counter is kept as a bare pointer, so it has to outlive
    // every painting of the sprite.
    return std::make_shared<const SpriteArt>(SpriteArt{
        .name = std::move(name), .size = size, .paint = [size, colour, paints](float pixels_per_unit) {
            if (paints != nullptr) ++*paints;
            // Rounding up covers the whole size at the scale asked for: 1.5 by 1 units at 48
            // pixels per unit gives an image of 72 by 48.
            return filled(int(std::ceil(size.x * pixels_per_unit)), int(std::ceil(size.y * pixels_per_unit)),
                          colour);
        }});
}

// Red top left, green top right, blue bottom left, white bottom right.
Sprite quadrant_sprite() {
    return std::make_shared<const SpriteArt>(
        SpriteArt{.name = "quadrants", .size = {1, 1}, .paint = [](float ppu) {
                      // The side is made even so that the four quarters are equal, and at least 2
                      // so that each has a pixel: a scale of 49 gives 48, and a scale of 1 gives
                      // 2.
                      const int side = std::max(2, int(std::ceil(ppu)) / 2 * 2);
                      Image image = filled(side, side, {255, 255, 255});
                      const Rgb colours[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
                      for (int y = 0; y < side; ++y)
                          for (int x = 0; x < side; ++x) {
                              // Integer division picks the quarter: with a side of 48, rows 0 to
                              // 23 give index 0 and rows 24 to 47 give index 1, and columns work
                              // the same way.
                              const Rgb c = colours[y * 2 / side][x * 2 / side];
                              std::uint8_t* p = image.pixel(x, y);
                              p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b);
                          }
                      return image;
                  }});
}

// Gives each test a fresh window, renderer and scene with a camera. A fatal assertion in SetUp
// keeps the test body from running, so bodies use the pointers without checking them.
class SceneRendererTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = sdl::Window::open({.title = "scene renderer test",
                                     .width = kWidth,
                                     .height = kHeight,
                                     .resizable = false,
                                     .vsync = false},
                                    error);
        ASSERT_NE(window_, nullptr) << error;
        // The tests equate screen coordinates with frame pixels, so the drawable must have exactly
        // the size asked for; on a display that scales it up, every probe would land in the wrong
        // place.
        ASSERT_EQ(window_->drawable_size(), (sdl::PixelSize{kWidth, kHeight})) << "a high-density display?";
        renderer_ = Renderer::create(error);
        ASSERT_NE(renderer_, nullptr) << error;
        std::optional<FontSet> fonts = sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error);
        ASSERT_TRUE(fonts) << error;
        // The fonts are moved into the SceneRenderer, which is why the tests that build another
        // one load a set of their own.
        drawing_ = std::make_unique<SceneRenderer>(*renderer_, std::move(*fonts),
                                                   SceneRendererSettings{.clear_color = {0, 0, 0.25f, 1}});
        // The scene learns the screen size here and not from the window. World and canvas
        // positions are turned into pixels by it, so a test may set another size afterwards.
        scene_.system<Screen>().set_size(kWidth, kHeight);
        camera_ = &scene_.create("Main Camera").add<Camera>();
    }

    // Draws the scene as it stands and reads the result back. Each call is a full frame, so
    // calling it repeatedly also exercises what the SceneRenderer keeps between frames.
    Image frame() {
        drawing_->draw(scene_);
        return renderer_->read_pixels();
    }

    // The position is in world space even when a parent is given, because it is set with
    // set_position after the object is attached.
    SpriteRenderer& sprite(const std::string& name, Vec3 at, Vec2 size, Rgb colour,
                           Object* parent = nullptr) {
        Object& o = scene_.create(name, parent);
        o.set_position(at);
        return o.add<SpriteRenderer>(solid_sprite(name, size, colour));
    }

    UiRect& ui(const std::string& name, Vec2 position, Vec2 size) {
        UiRect& rect = scene_.create(name).add<UiRect>();
        rect.position = position;
        rect.size = size;
        return rect;
    }

    // Uses the camera as it is at the time of the call, so after the camera moves the same world
    // point gives another pixel.
    Vec2 pixel_of(Vec3 world) const { return camera_->world_to_screen(world); }
    // The fractions run from the bottom left corner of the rectangle: (0.25, 0.75) is the middle
    // of its top left quarter.
    static Vec2 inside(const UiRect& rect, float fx, float fy) {
        const Rect r = rect.screen_rect();
        return {r.min.x + (r.max.x - r.min.x) * fx, r.min.y + (r.max.y - r.min.y) * fy};
    }

    // The clear colour's blue of 0.25 is 63.75 out of 255, which rounds to 64.
    static constexpr Rgb kBackground{0, 0, 64};

    // Members are destroyed from the last to the first, so the scene goes before the
    // SceneRenderer, that before the renderer it was given by reference, and the window last.
    // Reordering these declarations changes that.
    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneRenderer> drawing_;
    Scene scene_;
    Camera* camera_ = nullptr;
};

// Puts sorting, tinting, masks, flips, rotation, partial fills and both kinds of text into one
// frame, each on its own patch of the screen, so that a single draw call has to carry them all.
TEST_F(SceneRendererTest, DrawsAKnownSceneWhereItShouldInAFewCalls) {
    // World: 48 pixels per unit, the camera at the origin.
    SpriteRenderer& blue = sprite("blue", {0, 2, 0}, {2, 2}, {0, 0, 255});
    blue.sorting_layer = 1;  // made first, drawn over red by its layer
    sprite("red", {-1, 2, 0}, {2, 2}, {255, 0, 0});
    SpriteRenderer& parent = sprite("parent", {-1.5f, -0.5f, 0}, {1, 1}, {255, 255, 0});
    // The child spans x from -1.5 to -0.5 and its parent from -2 to -1, so the probe at -1.1 lies
    // on both and shows which is drawn last.
    sprite("child", {-1, -0.5f, 0}, {1, 1}, {255, 0, 255}, &parent.object());  // same layer: after its parent
    SpriteRenderer& tinted = sprite("tinted", {1.5f, -0.5f, 0}, {1, 1}, {255, 255, 255});
    tinted.color = {0, 1, 1, 0.5f};
    Object& box = scene_.create("box");
    box.set_position({1, -3, 0});
    box.add<RectMask>().size = {1, 1};
    // The sprite spans 3 units about (1, -3), but the mask on its parent leaves only x from 0.5 to
    // 1.5 and y from -3.5 to -2.5. Its high sorting layer must not free it from the mask.
    sprite("masked", {1, -3, 0}, {3, 3}, {0, 255, 0}, &box).sorting_layer = 5;
    Object& flipped = scene_.create("flipped");
    flipped.set_position({-1.5f, -3, 0});
    flipped.add<SpriteRenderer>(quadrant_sprite()).flip_x = true;
    Object& window = scene_.create("window");
    window.set_position({1.75f, 3.5f, 0});
    // The mask spans x from 1.5 to 2 and the turned sprite from 1 to 2, so only the sprite's right
    // half may show. The mask is not rotated; just the child is.
    window.add<RectMask>().size = {0.5f, 1};
    Object& turned = scene_.create("turned", &window);
    turned.set_position({1.5f, 3.5f, 0});
    turned.set_rotation(90);  // counter-clockwise: white top right, blue bottom right
    turned.add<SpriteRenderer>(quadrant_sprite());
    Object& hidden = scene_.create("hidden");
    hidden.set_position({-1.5f, 3.5f, 0});
    hidden.add<SpriteRenderer>(solid_sprite("hidden", {1, 1}, {255, 255, 255}));
    hidden.set_active(false);
    // White and 24 pixels wide at the screen's centre, it lies wholly under the 50 pixel grey
    // cover, so any white there means the world was drawn over the canvas.
    sprite("under the cover", {0, 0, 0}, {0.5f, 0.5f}, {255, 255, 255});
    Object& sign = scene_.create("sign");
    sign.set_position({1.9f, 0.9f, 0});
    WorldText& label = sign.add<WorldText>();
    label.text = "HH";
    label.size = 0.6f;
    label.color = {1, 0.5f, 0, 1};

    // Canvas: a quarter of the reference on this screen, laid out clear of the world's sprites.
    UiRect& ring = ui("ring", {440, -840}, {160, 160});
    // The radial fill starts at the top centre and goes clockwise, so 0.75 leaves the top left
    // quarter empty. The probes at 0.48 and 0.52 of the width stand on either side of the starting
    // edge.
    UiImage& ring_image = ring.object().add<UiImage>(quadrant_sprite());
    ring_image.fill_method = FillMethod::radial;
    ring_image.fill_amount = 0.75f;
    UiRect& bar = ui("bar", {-300, -880}, {400, 100});
    // An image with no sprite is filled with its plain colour.
    UiImage& bar_image = bar.object().add<UiImage>();
    bar_image.color = {1, 1, 1, 1};
    bar_image.fill_method = FillMethod::horizontal;
    bar_image.fill_amount = 0.5f;
    UiRect& cover = ui("cover", {0, 0}, {200, 200});
    cover.object().add<UiImage>().color = {0.5f, 0.5f, 0.5f, 1};
    UiRect& score = ui("score", {0, 860}, {800, 200});
    UiText& digits = score.object().add<UiText>("8888");
    digits.size = 160;
    digits.color = {1, 0.5f, 1, 1};
    digits.font = FontRole::title;

    const Image image = frame();
    struct Probe {
        const char* what;
        Vec2 at;
        Rgb colour;
    };
    // Where colours blend, the expected value is worked out by hand: white tinted to cyan at half
    // alpha over (0, 0, 64) gives green 127.5 and blue 127.5 + 32 = 159.5, hence (0, 128, 160).
    const Probe probes[] = {
        {"background", {4, 4}, kBackground},
        {"red alone", pixel_of({-1.8f, 2, 0}), {255, 0, 0}},
        {"blue over red by its sorting layer", pixel_of({-0.5f, 2, 0}), {0, 0, 255}},
        {"blue alone", pixel_of({0.8f, 2, 0}), {0, 0, 255}},
        {"parent alone", pixel_of({-1.9f, -0.5f, 0}), {255, 255, 0}},
        {"child over its parent", pixel_of({-1.1f, -0.5f, 0}), {255, 0, 255}},
        {"half cyan over the background", pixel_of({1.5f, -0.5f, 0}), {0, 128, 160}},
        {"inside the mask", pixel_of({1.3f, -2.7f, 0}), {0, 255, 0}},
        {"sprite outside the mask", pixel_of({1.8f, -3, 0}), kBackground},
        {"sprite below the mask", pixel_of({1, -3.8f, 0}), kBackground},
        {"flipped: green at the top left", pixel_of({-1.8f, -2.7f, 0}), {0, 255, 0}},
        {"flipped: red at the top right", pixel_of({-1.2f, -2.7f, 0}), {255, 0, 0}},
        {"flipped: white at the bottom left", pixel_of({-1.8f, -3.3f, 0}), {255, 255, 255}},
        {"turned and cut: white", pixel_of({1.75f, 3.75f, 0}), {255, 255, 255}},
        {"turned and cut: blue", pixel_of({1.75f, 3.25f, 0}), {0, 0, 255}},
        {"turned, cut off: top left", pixel_of({1.25f, 3.75f, 0}), kBackground},
        {"turned, cut off: bottom left", pixel_of({1.25f, 3.25f, 0}), kBackground},
        {"an inactive object draws nothing", pixel_of({-1.5f, 3.5f, 0}), kBackground},
        {"ring: top right quarter", inside(ring, 0.75f, 0.75f), {0, 255, 0}},
        {"ring: bottom right quarter", inside(ring, 0.75f, 0.25f), {255, 255, 255}},
        {"ring: bottom left quarter", inside(ring, 0.25f, 0.25f), {0, 0, 255}},
        {"ring: top left quarter unfilled", inside(ring, 0.25f, 0.75f), kBackground},
        {"ring: just right of its top centre", inside(ring, 0.52f, 0.95f), {0, 255, 0}},
        {"ring: just left of its top centre", inside(ring, 0.48f, 0.95f), kBackground},
        {"bar: filled half", inside(bar, 0.25f, 0.5f), {255, 255, 255}},
        {"bar: empty half", inside(bar, 0.75f, 0.5f), kBackground},
        {"canvas over the world", inside(cover, 0.5f, 0.5f), {128, 128, 128}},
    };
    // EXPECT lets the loop go on after a miss, so one run names every probe that is wrong.
    for (const Probe& probe : probes) EXPECT_TRUE(pixel_is(image, probe.at, probe.colour)) << probe.what;

    const Rect digits_box = score.screen_rect();
    // The label's colour as bytes, 0.5 becoming 128. The world text's orange has the same red and
    // green but no blue, so the two inks cannot be counted for each other.
    const Rgb pink{255, 128, 255};
    EXPECT_GT(count_colour(image, digits_box.min, digits_box.max, pink), 300) << "the digits are drawn";
    EXPECT_EQ(count_colour(image, {0, 0}, {float(kWidth), digits_box.min.y - 2}, pink), 0)
        << "nothing below the label's box";
    const Vec2 sign_at = pixel_of({1.9f, 0.9f, 0});
    const int sign_ink = count_colour(image, sign_at - Vec2{30, 20}, sign_at + Vec2{30, 20}, {255, 128, 0});
    EXPECT_GT(sign_ink, 100) << "the world text is drawn about its object";

    // One atlas texture for pictures, glyphs and fills, and masks cut on the CPU: nothing breaks the batch.
    EXPECT_EQ(drawing_->draw_calls(), 1);
}

// The sprite is held by its renderer alone, since the test passes a temporary and keeps no copy.
// Removing the object therefore ends its last use, and the following frame must drop the painted
// picture.
TEST_F(SceneRendererTest, PaintsASpriteOnceAndLetsItGoWhenNobodyHoldsIt) {
    std::atomic<int> paints = 0;
    Object& block = scene_.create("block");
    block.add<SpriteRenderer>(solid_sprite("block", {1, 1}, {255, 0, 0}, &paints));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(drawing_->sprites().painted_count(), 1u);

    scene_.remove(block);
    scene_.step(0.01f);  // the sprite goes with its renderer
    frame();
    EXPECT_EQ(drawing_->sprites().painted_count(), 0u);
}

// Draws the same scene with no paint threads and then with two, each time through a new
// SceneRenderer so that nothing painted earlier can be reused. The worker count must change
// neither the pixels nor the amount of work.
TEST_F(SceneRendererTest, AFirstFramePaintedOnWorkersIsTheFrameDrawnInLine) {
    sprite("red", {-1, 2, 0}, {1.5f, 1}, {255, 0, 0});
    sprite("green", {1, -2, 0}, {1, 1.5f}, {0, 255, 0});
    scene_.create("sign").add<WorldText>().text = "Sign 42";
    UiRect& panel = ui("panel", {0, -600}, {700, 300});
    panel.object().add<UiImage>(solid_sprite("panel", {7, 3}, {0, 0, 255}));
    UiRect& heading = ui("heading", {0, 600}, {900, 200});
    heading.object().add<UiText>("PLAY again?").size = 100;

    Image frames[2];
    const unsigned threads[2] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        std::optional<FontSet> fonts = sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error);
        ASSERT_TRUE(fonts) << error;
        SceneRenderer drawing(*renderer_, std::move(*fonts),
                              {.clear_color = {0, 0, 0.25f, 1}, .paint_threads = threads[i]});
        drawing.draw(scene_);
        frames[i] = renderer_->read_pixels();
        // Three sprites are in the scene, red, green and the panel, and each is painted once.
        EXPECT_EQ(drawing.sprites().paints(), 3u) << threads[i] << " workers";
        EXPECT_EQ(drawing.glyphs().page_count(), 2u) << threads[i] << " workers";
    }
    // These look at the content before the two frames are compared, since two frames that both
    // lacked it would also be equal.
    EXPECT_TRUE(pixel_is(frames[1], pixel_of({-1, 2, 0}), {255, 0, 0}));
    EXPECT_TRUE(pixel_is(frames[1], inside(panel, 0.5f, 0.5f), {0, 0, 255}));
    EXPECT_GT(count_colour(frames[1], heading.screen_rect().min, heading.screen_rect().max, {255, 255, 255}),
              100)
        << "the heading is drawn";
    // Compared byte for byte, with no tolerance.
    EXPECT_TRUE(frames[0].rgba == frames[1].rgba) << "the frames differ";
}

// Draws one text twice, first without fit_width to prove that it really spills over, as otherwise
// the second check would pass without testing anything.
TEST_F(SceneRendererTest, ATextThatFitsItsWidthIsDrawnSmallerRatherThanPastItsSides) {
    UiRect& row = ui("row", {0, 0}, {300, 100});
    UiText& count = row.object().add<UiText>("2147483647 / 5");
    count.size = 60;
    // Counts white to the left and right of the row at the row's own height, leaving about a pixel
    // at each side for soft edges. The row is 75 pixels wide in the middle of a 270 pixel screen,
    // so there is room for spilled text on both sides.
    const auto outside = [&](const Image& image) {
        const Rect box = row.screen_rect();
        return count_colour(image, {0, box.min.y}, {box.min.x - 1, box.max.y}, {255, 255, 255}) +
               count_colour(image, {box.max.x + 1, box.min.y}, {static_cast<float>(kWidth), box.max.y},
                            {255, 255, 255});
    };
    EXPECT_GT(outside(frame()), 0) << "the text is wider than its row";
    count.fit_width = true;
    const Image fitted = frame();
    EXPECT_EQ(outside(fitted), 0);
    EXPECT_GT(count_colour(fitted, row.screen_rect().min, row.screen_rect().max, {255, 255, 255}), 10)
        << "and still drawn";
}

// With a screen 202 by 480 and 48 pixels per unit, only about 2.1 units would show on each side,
// and the sprite at -2.7 would be off the frame. The minimum half width brings the scale down to
// about 36 pixels per unit, so that 5.625 units fill the 202 pixels.
TEST_F(SceneRendererTest, TheWorldKeepsTheGameWidthInATallerWindow) {
    // The game is 5.625 units wide; a window narrower than 9:16 shows more height instead of cutting it.
    camera_->min_half_width = 2.8125f;
    sprite("left edge", {-2.7f, 0, 0}, {0.2f, 0.2f}, {255, 0, 0});
    scene_.system<Screen>().set_size(kWidth * 3 / 4, kHeight);  // drawn into the left 3/4 of the window
    const Image image = frame();
    EXPECT_TRUE(pixel_is(image, pixel_of({-2.7f, 0, 0}), {255, 0, 0}));
    EXPECT_NEAR(pixel_of({-2.8125f, 0, 0}).x, 0, 0.5f) << "the game's left edge is the screen's";
}

// Sprites below a UiWorldView are placed by the row's rectangle, not by the camera. Each row is
// 600 by 400 reference units, or 150 by 100 pixels, and the list shows one row at a time.
TEST_F(SceneRendererTest, AWorldViewDrawsItsSubtreeInItsRectClippedByTheListAndNotThroughTheCamera) {
    // A list of two rows; the second half out of the viewport. 100 reference pixels to a world unit,
    // so 25 screen pixels here.
    UiRect& viewport = ui("list", {0, 400}, {600, 400});
    ScrollList& list = viewport.object().add<ScrollList>();
    Object& content = scene_.create("content", &viewport.object());
    UiRect& content_rect = content.add<UiRect>();
    // Hung from the top centre of the list, the content puts its first 400 units in the viewport,
    // and raising its y scrolls further down.
    content_rect.anchor_min = content_rect.anchor_max = content_rect.pivot = {0.5f, 1};
    content_rect.size = {600, 800};
    list.content = handle_of(content_rect);
    UiRect* rows[2] = {};
    for (int i = 0; i < 2; ++i) {
        Object& row = scene_.create("row", &content);
        UiRect& rect = row.add<UiRect>();
        rect.anchor_min = rect.anchor_max = {0.5f, 1};
        // The rows' centres lie 200 and 600 below the content's top, so the first row fills the
        // viewport exactly and the second starts where it ends.
        rect.position = {0, -200.0f - 400.0f * static_cast<float>(i)};
        rect.size = {600, 400};
        row.add<UiWorldView>().pixels_per_unit = 100;
        rows[i] = &rect;
        // A 4 x 2 unit slab with a mask cutting its right half, as a block's arrows are masked.
        Object& specimen = scene_.create("specimen", &row);
        // One unit above the row's centre and 2 units high, the slab fills the upper half of a row
        // that is 4 units high. That tells up from down, and leaves the lower half as background.
        specimen.set_local_position({0, 1, 0});
        specimen.add<RectMask>().size = {4, 2};
        specimen.get<RectMask>()->offset = {-1, 0};
        specimen.add<SpriteRenderer>(solid_sprite("slab" + std::to_string(i), {4, 2}, {255, 0, 0}));
    }
    const Image image = frame();
    // Copies taken before scrolling, so the later probes still refer to the place where the first
    // row was and not to where it went.
    const Rect first = rows[0]->screen_rect();
    const Vec2 centre = first.centre();
    const float unit = 25;
    struct Probe {
        const char* what;
        Vec2 at;
        Rgb colour;
    };
    // The probe in the second row falls on its slab, 0.6 units left of the centre and 0.4 above
    // it, so only the list's clipping can make it background. The last probe is where the camera
    // would show a slab standing at local (0, 1) in the world.
    const Probe probes[] = {
        {"the slab, a unit above the row's centre", {centre.x - unit, centre.y + unit}, {255, 0, 0}},
        {"its mask cuts the right half", {centre.x + unit, centre.y + unit}, kBackground},
        {"nothing below the slab", {centre.x - unit, centre.y - unit * 0.5f}, kBackground},
        {"the second row's slab is below the viewport", inside(*rows[1], 0.4f, 0.6f), kBackground},
        {"the camera does not draw it at its world position", pixel_of({-1, 1, 0}), kBackground},
    };
    for (const Probe& probe : probes) EXPECT_TRUE(pixel_is(image, probe.at, probe.colour)) << probe.what;

    // Scrolled up by a row: the second slab shows where the first was.
    content_rect.position.y += 400;
    const Image scrolled = frame();
    EXPECT_TRUE(pixel_is(scrolled, {centre.x - unit, centre.y + unit}, {255, 0, 0}));
    EXPECT_TRUE(pixel_is(scrolled, {centre.x - unit, first.max.y + 4}, kBackground)) << "clipped above";
}

// Changes one visible thing at a time and expects the next frame to show it. A frame that reused
// stale geometry, colour or text would fail the case named.
TEST_F(SceneRendererTest, WhatAFrameKeepsFromTheLastIsMadeAgainForEveryChangeThatShows) {
    SpriteRenderer& block = sprite("block", {-1, 2, 0}, {1, 1}, {255, 255, 255});
    Object& sign = scene_.create("sign");
    sign.set_position({1, -2, 0});
    WorldText& label = sign.add<WorldText>();
    label.text = "HH";
    label.size = 0.8f;
    UiRect& row = ui("row", {0, 600}, {600, 200});
    UiText& words = row.object().add<UiText>("HH");
    words.size = 120;
    // Counts a colour in a window of 60 by 40 pixels about a point, enough to find the two letters
    // without depending on their exact shape.
    const auto ink = [&](const Image& image, Vec2 at, Rgb colour) {
        return count_colour(image, at - Vec2{30, 20}, at + Vec2{30, 20}, colour);
    };
    const Rgb white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0};
    // The change is made first and the check runs on the frame drawn after it. The check works out
    // its pixels at that moment, so it follows a moved camera or rectangle.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool(const Image&)> shown;
    };
    // The cases build on each other and cannot be reordered freely: the sprite moved in the first
    // stays at (-1, 0), the black given later is what the camera case looks for, and the emptied
    // text is filled again by the case after it. Black differs from the background by 64 in blue
    // alone, well beyond the tolerance of 6.
    const Case cases[] = {
        {"a sprite moved",
         [&] {
             block.object().set_position({-1, 0, 0});
         },
         [&](const Image& i) {
             return pixel_is(i, pixel_of({-1, 0, 0}), white) &&
                    pixel_is(i, pixel_of({-1, 2, 0}), kBackground);
         }},
        {"a sprite's picture",
         [&] {
             block.sprite = solid_sprite("grass", {1, 1}, green);
         },
         [&](const Image& i) {
             return pixel_is(i, pixel_of({-1, 0, 0}), green);
         }},
        {"a sprite's colour",
         [&] {
             block.color = {0, 0, 0, 1};
         },
         [&](const Image& i) {
             return pixel_is(i, pixel_of({-1, 0, 0}), black);
         }},
        {"the camera moved",
         [&] {
             camera_->object().set_position({0, 1, 0});
         },
         [&](const Image& i) {
             return pixel_is(i, pixel_of({-1, 0, 0}), black) && ink(i, pixel_of({1, -2, 0}), white) > 50;
         }},
        {"a world text's colour",
         [&] {
             label.color = {1, 0, 0, 1};
         },
         [&](const Image& i) {
             return ink(i, pixel_of({1, -2, 0}), red) > 50 && ink(i, pixel_of({1, -2, 0}), white) == 0;
         }},
        {"a world text's object moved",
         [&] {
             sign.set_position({1, 3, 0});
         },
         [&](const Image& i) {
             return ink(i, pixel_of({1, 3, 0}), red) > 50 && ink(i, pixel_of({1, -2, 0}), red) == 0;
         }},
        {"a canvas text's string", [&] { words.text = ""; },
         [&](const Image& i) { return ink(i, inside(row, 0.5f, 0.5f), white) == 0; }},
        {"a canvas text's colour",
         [&] {
             words.text = "HH", words.color = {0, 1, 0, 1};
         },
         [&](const Image& i) { return ink(i, inside(row, 0.5f, 0.5f), green) > 50; }},
        {"a canvas text's rectangle moved",
         [&] {
             row.position = {0, -600};
         },
         [&](const Image& i) { return ink(i, inside(row, 0.5f, 0.5f), green) > 50; }},
    };
    for (const Case& c : cases) {
        frame();
        frame();  // drawn from what the last frame kept, where it can be
        c.change();
        EXPECT_TRUE(c.shown(frame())) << c.what;
    }
}

// Lists sprites and texts before they are visible, lets two frames pass, then shows everything and
// expects no further painting or baking. The counters are compared, not the pixels, so the clear
// colour is left at its default.
TEST_F(SceneRendererTest, WhatIsListedAheadIsMadeAfterTheFirstFrameAndNothingWhenItShows) {
    const Sprite knife = solid_sprite("knife", {1, 0.5f}, {255, 0, 0});
    const Sprite badge = solid_sprite("badge", {2, 2}, {0, 255, 0});
    Object& hud = scene_.create("hud");
    UiRect& hud_rect = hud.add<UiRect>();
    hud_rect.size = {300, 200};
    hud.add<UiImage>(solid_sprite("backdrop", {3, 2}, {0, 0, 255}));
    UiRect& score = scene_.create("score", &hud).add<UiRect>();
    score.size = {200, 100};
    score.object().add<UiText>("0000").size = 80;
    // Inactive, the tree is not drawn, so its backdrop and digits can only be made because the
    // tree is listed.
    hud.set_active(false);

    for (const unsigned threads : {0u, 2u}) {
        std::string error;
        std::optional<FontSet> fonts = sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error);
        ASSERT_TRUE(fonts) << error;
        SceneRenderer drawing(*renderer_, std::move(*fonts), {.paint_threads = threads});
        Scene& scene = scene_;
        PaintAhead& ahead = scene.system<PaintAhead>();
        // The list belongs to the scene and outlives the first pass's SceneRenderer. The second
        // pass adds nothing and must still find the same work for its new, empty one.
        if (threads == 0) {
            ahead.world_sprite(knife);
            ahead.ui_sprite(badge, {240, 240});
            // Only the plus sign is listed, yet "+12" must later show without a new bake, so the
            // digits have to be covered by this entry too.
            ahead.world_text(FontRole::title, 0.5f, "+");
            ahead.tree(hud);
        }
        drawing.draw(scene);
        EXPECT_EQ(drawing.sprites().paints(), 0u) << "the first frame waits for none of it";
        drawing.draw(scene);
        // Taken after the second frame, when the work must be complete with or without workers:
        // knife, badge and the tree's backdrop make the 3 paints.
        const std::uint64_t paints = drawing.sprites().paints(), bakes = drawing.glyphs().bakes();
        EXPECT_EQ(paints, 3u) << threads << " workers";

        // Long after, past the time an unused glyph atlas is let go, all of it shows.
        for (int i = 0; i < 2000; ++i) drawing.draw(scene);
        hud.set_active(true);
        Object& thrown = scene.create("thrown");
        thrown.add<SpriteRenderer>(knife);
        thrown.add<WorldText>().text = "+12";
        thrown.get<WorldText>()->font = FontRole::title;
        UiRect& popup = scene.create("popup").add<UiRect>();
        // The same size the badge was listed with, so the picture made ahead fits and need not be
        // painted again at another scale.
        popup.size = {240, 240};
        popup.object().add<UiImage>(badge);
        drawing.draw(scene);
        EXPECT_EQ(drawing.sprites().paints(), paints) << threads << " workers";
        EXPECT_EQ(drawing.glyphs().bakes(), bakes) << threads << " workers";
        // Takes everything out of view again and steps the scene, because the next pass expects a
        // first frame with no paints, which a sprite still showing would spoil.
        scene.remove(thrown);
        scene.remove(popup.object());
        hud.set_active(false);
        scene.step(0.01f);
    }
}

}  // namespace
}  // namespace platform::gl
