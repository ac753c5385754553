/*
 * Checks how a window turns SDL's events into touches, keys and pause, away, back, quit and resize
 * flags. The tests build SDL events by hand, push them onto SDL's queue, and compare what the next
 * poll() reports, with positions worked out from the drawable size read at set-up. The queue is
 * emptied once before each test, because events from opening the window would otherwise mix with
 * the pushed ones. The last test opens its window in a child process with no display to connect
 * to.
 */
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

// Found through TouchEvent's namespace when GoogleTest prints a failed comparison, which would
// otherwise show raw bytes.
static std::ostream& operator<<(std::ostream& out, const TouchEvent& e) {
    return out << "{kind " << static_cast<int>(e.kind) << ", finger " << e.finger_id << ", at "
               << e.position.x << ", " << e.position.y << "}";
}

namespace sdl {
namespace {

class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // Width and height are left at their defaults, which the first test expects to be 540 x
        // 960.
        window_ = Window::open({.title = "window test", .vsync = false}, error);
        ASSERT_NE(window_, nullptr) << error;
        window_->poll();  // whatever the desktop sent on opening (shown, exposed, focus)
        size_ = window_->drawable_size();
    }

    // Returns void because ASSERT macros can only be used in such functions. SDL copies the event
    // into its queue, so the address of the parameter is enough, and it returns 1 only if the
    // event was really queued.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        // Derived from the type, so that the two fields that tell a press from a release can't
        // disagree.
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    static SDL_Event mouse_motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, with y pointing down,
    // unlike the mouse's window points.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        // All fingers share one touch device, so they differ by finger id alone.
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event key(SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        // Only the scancode is set. The layout-dependent key code stays 0, so a mapping that used
        // it would fail these tests.
        event.key.keysym.scancode = code;
        return event;
    }

    static SDL_Event window_event(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        return event;
    }

    // The centre of the pixel under a mouse at window point (x, y), y up.
    Vec2 mouse_at(int x, int y) const {
        // Window points become pixels through these two ratios. At 540 x 960 with equal pixels,
        // the point 10, 20 gives 10.5, 939.5; with twice the pixels it gives 21, 1879.
        const float sx = float(size_.width) / float(window_->window_size().width);
        const float sy = float(size_.height) / float(window_->window_size().height);
        return {(float(x) + 0.5f) * sx, float(size_.height) - (float(y) + 0.5f) * sy};
    }

    std::unique_ptr<Window> window_;
    PixelSize size_;
};

TEST_F(WindowTest, OpensAtTheRequestedSizeWithAGlContext) {
    EXPECT_EQ(window_->window_size(), (PixelSize{540, 960}));
    // High-DPI screens give more pixels than points, never fewer.
    EXPECT_GE(size_.width, 540);
    EXPECT_GE(size_.height, 960);
    // Opening must leave the context current on this thread, as the GL calls that follow need one.
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
}

TEST_F(WindowTest, LeftMouseButtonIsFingerZeroInPixelsWithYUp) {
    push(mouse_motion(5, 5));  // no button held: not a touch
    // The right button makes no touch, and no event is expected for it below.
    push(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
    push(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    push(mouse_motion(30, 40));
    // The last of 960 rows, to check the flip: 960 - 959.5 leaves half a point above the bottom.
    push(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 959));
    // The button is up again, so this motion must be dropped like the first.
    push(mouse_motion(70, 80));
    const std::vector<TouchEvent> want{
        {TouchEventKind::down, 0, mouse_at(10, 20)},
        {TouchEventKind::move, 0, mouse_at(30, 40)},
        {TouchEventKind::up, 0, mouse_at(50, 959)},
    };
    EXPECT_EQ(window_->poll().touches, want);
    EXPECT_FLOAT_EQ(want[2].position.y, 0.5f * float(size_.height) / 960.0f) << "bottom row is near y = 0";
}

TEST_F(WindowTest, FingersGetTheLowestFreeSmallIds) {
    push(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 77, 0.0f, 1.0f));
    push(finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f));
    // Frees id 0 while finger 77 keeps id 1. The next finger down, 555, must then take 0 again and
    // not 2.
    push(finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 555, 1.0f, 0.0f));
    push(finger(SDL_FINGERMOTION, 9, 0.1f, 0.1f));  // never went down
    const float w = float(size_.width), h = float(size_.height);
    // Fractions are scaled to pixels and y is flipped: 0.25 from the top becomes 0.75 of the
    // height, and the bottom left corner 0, 1 becomes 0, 0.
    const std::vector<TouchEvent> want{
        {TouchEventKind::down, 0, {0.5f * w, 0.75f * h}},
        {TouchEventKind::down, 1, {0, 0}},
        {TouchEventKind::move, 1, {0.25f * w, 0.5f * h}},
        {TouchEventKind::up, 0, {0.5f * w, 0.75f * h}},
        {TouchEventKind::down, 0, {w, h}},
    };
    EXPECT_EQ(window_->poll().touches, want);
}

TEST_F(WindowTest, KeysMapByPositionAndRepeatsAreLeftOut) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, Key::left}, {SDL_SCANCODE_A, Key::left}, {SDL_SCANCODE_RIGHT, Key::right},
        {SDL_SCANCODE_D, Key::right},   {SDL_SCANCODE_UP, Key::up},  {SDL_SCANCODE_W, Key::up},
        {SDL_SCANCODE_DOWN, Key::down}, {SDL_SCANCODE_S, Key::down}, {SDL_SCANCODE_SPACE, Key::space},
    };
    for (const Case& c : cases) {
        push(key(c.code));
        // The held key's repeat and the unmapped Q must add nothing, so one key is expected from
        // three events.
        push(key(c.code, 1));
        push(key(SDL_SCANCODE_Q));
        const WindowEvents& events = window_->poll();
        EXPECT_EQ(events.keys, std::vector<Key>{c.key}) << SDL_GetScancodeName(c.code);
        EXPECT_FALSE(events.pause);
    }
    push(key(SDL_SCANCODE_ESCAPE));
    const WindowEvents& events = window_->poll();
    // Escape is reported in both ways at once, as a key and as a pause, while the other keys leave
    // the pause flag unset.
    EXPECT_EQ(events.keys, std::vector<Key>{Key::escape});
    EXPECT_TRUE(events.pause) << "Escape asks for a pause";
}

TEST_F(WindowTest, LosingFocusPausesAndCancelsHeldTouches) {
    // The second round presses again in the same window and expects ids 0 and 1 once more, so a
    // cancel must also free the ids.
    for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        push(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
        // The mouse already holds id 0, so this finger gets 1.
        push(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
        push(window_event(id));
        push(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));  // after the cancel: already gone
        const WindowEvents& events = window_->poll();
        EXPECT_TRUE(events.pause) << id;
        EXPECT_TRUE(events.away) << id;
        EXPECT_FALSE(events.back) << id;
        // Two downs and two cancels in order of id. The late finger up adds no fifth event.
        ASSERT_EQ(events.touches.size(), 4u) << id;
        EXPECT_EQ(events.touches[2].kind, TouchEventKind::cancel);
        EXPECT_EQ(events.touches[2].finger_id, 0);
        EXPECT_EQ(events.touches[3].kind, TouchEventKind::cancel);
        EXPECT_EQ(events.touches[3].finger_id, 1);
    }
}

TEST_F(WindowTest, ReportsComingBackAfterGoingAway) {
    push(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    // Both events are read by one poll, and gaining the focus must not wipe out the record of
    // having lost it.
    push(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
    const WindowEvents& both = window_->poll();
    EXPECT_TRUE(both.away);
    EXPECT_TRUE(both.back) << "the last word is coming back";
    push(window_event(SDL_WINDOWEVENT_RESTORED));
    const WindowEvents& back = window_->poll();
    EXPECT_FALSE(back.away);
    EXPECT_TRUE(back.back);
    EXPECT_FALSE(back.pause);
}

TEST_F(WindowTest, ReportsQuitAndEachPollStartsEmpty) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Queued behind the quit event to show that poll goes on reading after it.
    push(key(SDL_SCANCODE_SPACE));
    const WindowEvents& first = window_->poll();
    EXPECT_TRUE(first.quit);
    EXPECT_EQ(first.keys.size(), 1u);
    // Everything about the first result is checked before this call, since poll returns a
    // reference and the next poll starts from empty.
    const WindowEvents& second = window_->poll();
    EXPECT_FALSE(second.quit);
    EXPECT_TRUE(second.keys.empty());
}

TEST_F(WindowTest, ResizingUpdatesTheDrawableSize) {
    SDL_SetWindowSize(window_->sdl_window(), 300, 400);
    bool resized = false;
    // The desktop may answer a resize request late, so this polls up to 200 times with 10 ms
    // between tries. It stops at the first poll that reports the change.
    for (int i = 0; i < 200 && !resized; ++i) {
        resized = window_->poll().resized;
        if (!resized) SDL_Delay(10);
    }
    ASSERT_TRUE(resized) << "no resize event within two seconds";
    EXPECT_EQ(window_->window_size(), (PixelSize{300, 400}));
    // In pixels, so it may be more than the 300 points asked for.
    EXPECT_GE(window_->drawable_size().width, 300);
}

// A plain TEST, because the WindowTest fixture would need a display to set up.
TEST(WindowWithoutDisplay, ReturnsAnErrorInsteadOfCrashing) {
    // This style runs the test program anew for the child, so it doesn't inherit SDL state or
    // threads from the tests before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment changes stay in the child. It exits with 0 only if there is no window and
    // the error has text, and that text, printed to stderr, must also match the pattern.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            std::string error;
            const std::unique_ptr<Window> window = Window::open({}, error);
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(window == nullptr && !error.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "cannot start SDL video");
}

}  // namespace
}  // namespace sdl
}  // namespace platform
