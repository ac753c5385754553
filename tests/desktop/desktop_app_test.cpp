/*
 * Runs the desktop app with a real window against a scene that belongs to the test. Input tests
 * push events into SDL's queue, let pump() carry them over, and step the scene once before looking
 * at touches and pauses. The fixture attaches the app before each test and detaches it afterwards.
 * Other tests follow a resize, a close request and a screenshot through the same app.
 */
#include "platform/sdl/desktop_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app_events.h"
#include "platform/audio/audio_system.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace platform::sdl {
namespace {

// Subscribed to pause_requested in SetUp; its count shows whether a pause request got through.
struct Pauser final : Behaviour {
    int pauses = 0;
    void Pause() { ++pauses; }
};

class DesktopAppTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        DesktopSettings settings;
        settings.font_dir = BLOCKFALL_TEST_FONT_DIR;
        // Without vsync the tests do not wait for the display's refresh.
        settings.window.vsync = false;
        app_ = DesktopApp::open(settings, error);
        ASSERT_NE(app_, nullptr) << error;
        // Whatever the desktop sends on opening goes nowhere, a focus loss among it: other tests'
        // windows open on the same display at the same time.
        app_->pump();
        app_->attach(scene_);
        pauser_ = &scene_.create("GameManager").add<Pauser>();
        scene_.system<AppEvents>().pause_requested.add(*pauser_, &Pauser::Pause);
    }
    // Runs even when SetUp stopped at its assertion, and app_ is null then.
    void TearDown() override {
        if (app_) app_->detach();
    }

    // SDL_PushEvent copies the event and returns 1 only if it was queued: 0 means an event filter
    // dropped it, a negative value an error.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event mouse_down(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event escape() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        return event;
    }

    // Declared before app_, so the scene is destroyed after the app that was attached to it.
    Scene scene_;
    std::unique_ptr<DesktopApp> app_;
    Pauser* pauser_ = nullptr;
};

TEST_F(DesktopAppTest, AttachingSizesTheScreenAndPlaysThroughTheAppsDevice) {
    const PixelSize pixels = app_->window().drawable_size();
    EXPECT_EQ(scene_.system<Screen>().width(), pixels.width);
    EXPECT_EQ(scene_.system<Screen>().height(), pixels.height);
    EXPECT_EQ(&scene_.system<AudioSystem>().device(), &app_->audio());
    // TearDown detaches once more after this, so detach has to accept an app that is already
    // detached.
    app_->detach();
    EXPECT_NE(&scene_.system<AudioSystem>().device(), &app_->audio()) << "back to silence, safe to outlive";
    EXPECT_FALSE(scene_.on_draw);
}

TEST_F(DesktopAppTest, TheMouseIsFingerZeroAndEscapeAsksTheGameToPause) {
    push(mouse_down(10, 20));
    push(escape());
    ASSERT_TRUE(app_->pump());
    scene_.step(1.0f / 60);
    ASSERT_EQ(scene_.input().touches().size(), 1u);
    EXPECT_EQ(scene_.input().touches()[0].finger_id, 0);
    EXPECT_EQ(scene_.input().touches()[0].phase, TouchPhase::began);
    EXPECT_EQ(pauser_->pauses, 1);
}

TEST_F(DesktopAppTest, AScriptedRunLeavesThePlayersInputOut) {
    push(mouse_down(10, 20));
    push(escape());
    // The same two events as in the test above, but with false passed they must produce neither a
    // touch nor a pause.
    ASSERT_TRUE(app_->pump(false));
    scene_.step(1.0f / 60);
    EXPECT_TRUE(scene_.input().touches().empty());
    EXPECT_EQ(pauser_->pauses, 0);
}

TEST_F(DesktopAppTest, AResizeReachesTheScreenAndClosingEndsTheLoop) {
    SDL_SetWindowSize(app_->window().sdl_window(), 300, 400);
    // The window system may apply a new size late, so this pumps up to 200 times, 10 ms apart,
    // about 2 seconds in all, and stops as soon as the width is 300.
    for (int i = 0; i < 200 && app_->window().window_size().width != 300; ++i) {
        app_->pump();
        SDL_Delay(10);
    }
    // Compared in drawable pixels, which can outnumber window units on a high-density display.
    EXPECT_EQ(scene_.system<Screen>().width(), app_->window().drawable_size().width);
    EXPECT_EQ(app_->window().window_size(), (PixelSize{300, 400}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    app_->run();  // returns at once: the window was asked to close before the first frame
    // Frame 0 shows that the loop never stepped the scene.
    EXPECT_EQ(scene_.time().frame, 0u);
}

TEST_F(DesktopAppTest, AScreenshotIsTheDrawnFrameAtTheWindowsPixelSize) {
    const Image shot = app_->screenshot();
    EXPECT_EQ(shot.width, app_->window().drawable_size().width);
    EXPECT_EQ(shot.height, app_->window().drawable_size().height);
    // The centre pixel; p[3] is its alpha byte.
    const std::uint8_t* p = shot.pixel(shot.width / 2, shot.height / 2);
    EXPECT_EQ(p[3], 255) << "an opaque frame of the clear colour";
}

}  // namespace
}  // namespace platform::sdl
