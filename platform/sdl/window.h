#pragma once
// The desktop window: SDL2 video and input with a GLES 2-level GL context, and the
// frame's touches and keys in the engine's terms (pixels, origin bottom left, y up).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/finger_slots.h"
#include "platform/host.h"
#include "platform/touch.h"

namespace platform::sdl {

struct WindowSettings {
    std::string title = "Blockfall";
    int width = 540;  // points; a high-DPI screen gives more pixels
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// What happened since the last poll: the scene's input and pause requests, and the window's own.
struct WindowEvents : HostEvents {
    bool quit = false;
    bool resized = false;
    // While typing (set_typing): the text typed, Backspaces, Return and Escape; no key is a gesture then.
    std::string typed;
    int erased = 0;
    bool entered = false;
    bool cancelled = false;
};

class Window final {
  public:
    // Tries an OpenGL ES 2.0 context first, then desktop OpenGL 2.1, and makes it current.
    // Nothing when there is no display or no usable GL, with the reason in error.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // The left mouse button and touch-screen fingers get the lowest free small ids (FingerSlots).
    // Positions are the centre of the pixel under the pointer. Losing focus or a resize cancels
    // every finger that is down, as its release would never arrive where it began.
    // With ask_system false only what is already in the queue is taken: the window system is not
    // asked for more, which takes about a millisecond the first time.
    const WindowEvents& poll(bool ask_system = true);
    void swap();
    // Text input on (SDL's text events, the system's input method) or off.
    void set_typing(bool typing);
    // Holds the frame rate to fps when vsync is off (vsync already paces frames).
    void limit_frame_rate(double fps = 60);
    // Rumbles a haptic device if there is one; otherwise does nothing.
    void vibrate(int milliseconds);

    PixelSize drawable_size() const { return drawable_; }  // pixels, what GL draws into
    PixelSize window_size() const { return points_; }      // points, what the desktop lays out
    SDL_Window* sdl_window() const { return window_; }

  private:
    Window() = default;
    void handle(const SDL_Event& event);
    void handle_typing_key(SDL_Keycode key);
    void handle_window_event(const SDL_WindowEvent& event);
    void update_sizes();
    Vec2 mouse_position(int x, int y) const;
    Vec2 finger_position(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    bool typing_ = false;
    PixelSize drawable_;
    PixelSize points_;
    WindowEvents events_;
    FingerSlots fingers_;
    std::uint64_t next_frame_ = 0;  // performance-counter ticks
    bool haptic_tried_ = false;
    bool haptic_started_ = false;
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace platform::sdl
