#pragma once
// The browser host of a scene: a WebGL 1 context on the page's canvas (id "canvas"), sound through
// the browser's Web Audio once the player first touches the page, vibration where the browser has it,
// and the page's touches, mouse, keys, visibility and size turned into the scene's input. The
// browser's animation frames drive the loop, one Host frame each, with the real frame time.
//
//     auto app = WebApp::open(error);
//     app->attach(scene);
//     build(scene);
//     WebApp::run(std::move(app), between_frames);   // returns at once; the page keeps it running
//
// The page being hidden (another tab, the phone locked, the app switched) pauses the game through
// AppEvents at once, as a desktop window losing focus does, and suspends the sound until it shows.

#include <emscripten/html5.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/audio/deferred_audio.h"
#include "platform/gl/glyph_cache.h"
#include "platform/gl/renderer.h"
#include "platform/gl/scene_renderer.h"
#include "platform/host.h"
#include "platform/web/web_input.h"

namespace platform {
class Scene;
}

namespace platform::web {

class WebApp final {
  public:
    // Nothing, with one line in error, when the fonts or WebGL cannot be had.
    static std::unique_ptr<WebApp> open(std::string& error);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    void attach(Scene& scene) { host_.attach(scene); }
    void detach() { host_.detach(); }
    // Hands the app to the browser's frame loop; it lives as long as the page. between_frames runs after
    // each frame: the one place a scene may be swapped for another.
    static void run(std::unique_ptr<WebApp> app, std::function<void()> between_frames = {});

    // Screen pixels per CSS pixel, for mapping the game's pixels back to the page's.
    double density() const { return density_; }
    int height() const { return height_; }

    // The page was hidden or is being left: pause and silence at once, and no finger stays down.
    void page_hidden();
    // And shown again: the sound comes back; the game hears of it in the next frame.
    void page_shown();
    // A pause, as the Escape key asks for it, heard in the next frame.
    void request_pause() { input_.request_pause(); }

    // The time our code takes per frame (the scene's step and its GL calls), for the bench.
    struct FrameStats {
        int frames = 0;
        double total_ms = 0;
        double max_ms = 0;
    };
    // Since the last call.
    FrameStats take_frame_stats() { return std::exchange(stats_, {}); }

  private:
    WebApp();
    static EM_BOOL frame_callback(double, void* self);
    static EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* self);
    static EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL on_context_lost(int, const void*, void* self);
    static EM_BOOL on_context_restored(int, const void*, void* self);
    static void on_gesture(void* self);
    bool make_drawing(std::string& error);
    void fit_canvas();
    void frame();

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::optional<gl::FontSet> fonts_;  // kept to draw again after a lost context
    std::unique_ptr<gl::Renderer> renderer_;
    std::unique_ptr<gl::SceneRenderer> drawing_;
    bool context_lost_ = false;
    DeferredAudio audio_;
    WebInput input_;
    Host host_;
    std::function<void()> between_frames_;
    // Frame times in whole microseconds, the remainder carried into the next: a replay keeps such times
    // as small changes, where the clock's own fractions would make every frame's time a new number.
    long long last_us_ = 0;
    FrameStats stats_;
    bool first_frame_ = true;
    double density_ = 1;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::web
