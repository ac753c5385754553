#pragma once
// The desktop host of a scene: a window with GL drawing, OpenAL sound (silence when the machine has
// none), haptic rumble when a device offers it, and the window's events turned into the scene's input.
//
//     auto app = DesktopApp::open({}, error);   // fonts, window, renderer, sound
//     Scene scene;
//     app->attach(scene);                       // screen size, sound, vibration, drawing
//     build(scene);
//     return app->run();                        // until the window closes
//
// Escape, losing focus and minimising ask the game to pause through AppEvents (platform/app_events.h).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/deferred_audio.h"
#include "platform/gl/renderer.h"
#include "platform/gl/scene_renderer.h"
#include "platform/host.h"
#include "platform/image.h"
#include "platform/sdl/window.h"

namespace platform {
class Scene;
}

namespace platform::sdl {

struct DesktopSettings {
    WindowSettings window;
    std::filesystem::path font_dir;       // empty: default_font_dir()
    gl::SceneRendererSettings drawing;    // its atlas page size follows the window's pixel size
    std::filesystem::path program_cache;  // where the shaders' programs are kept; empty: nowhere
};

// The shader cache in the user's cache folder; empty when there is no home to hold one.
std::filesystem::path default_program_cache();

class DesktopApp final {
  public:
    // Fonts come first, so that a broken install fails before a window flashes up. Nothing on failure,
    // with one line in error.
    static std::unique_ptr<DesktopApp> open(const DesktopSettings& settings, std::string& error);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // One scene at a time; attaching another detaches the first. Detach (or destroy the app) before
    // the scene is destroyed: the scene plays through the app's sound device.
    void attach(Scene& scene);
    void detach();

    // Takes the window's events since the last call. With deliver_input, touches and keys go to the
    // scene's input and pause requests to its AppEvents; a scripted run passes false and stays
    // deterministic. Resizes always reach the Screen. False once the window was asked to close.
    bool pump(bool deliver_input = true);
    // Shows the frame the scene drew, then waits out the rest of the frame when vsync does not.
    void present(double fps);

    // The game's loop in real time until the window closes: one Host frame per display frame.
    // With exit_after_first_frame, ends once the first frame is on the screen (start-up timing).
    // between_frames may attach another scene in the place of the last (a replay watched).
    void run(bool exit_after_first_frame = false, const std::function<void()>& between_frames = {});
    // Opens the sound output, once: after the first frame is presented, which need not wait for it.
    void start_sound();

    // Draws the attached scene as it stands and reads the frame back.
    Image screenshot();

    Window& window() { return *window_; }
    gl::SceneRenderer& drawing() { return *drawing_; }
    AudioDevice& audio() { return *audio_; }

  private:
    // What was typed into the scene's open text field, if any.
    void type(const WindowEvents& events);
    DesktopApp() = default;
    void update_screen();

    std::unique_ptr<Window> window_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::unique_ptr<gl::SceneRenderer> drawing_;
    std::unique_ptr<DeferredAudio> audio_;
    std::unique_ptr<Host> host_;
};

}  // namespace platform::sdl
