/*
 * Opens one SDL window with a current GL context and turns SDL's event queue into a record of what
 * happened since the last poll. open must succeed before anything else can run; after that a frame
 * polls, draws, swaps and, without vsync, waits in limit_frame_rate. poll resets the record and
 * passes each queued event to handle, which sets flags, adds keys or sends pointers through the
 * finger slots into the touch list. The slots outlive a poll, so a press can be released in a
 * later one. Pointer positions depend on the two cached window sizes, which are refreshed at
 * opening and on each size change.
 */
#include "platform/sdl/window.h"

#include <algorithm>
#include <array>

namespace platform::sdl {
namespace {

// Shared by open and the destructor, so what is started and what is given back stay the same set.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// The leading true keeps the mouse apart from every finger, whose id starts with false, even one
// on touch device 0 with finger 0.
constexpr PointerId kMouse{true, 0, 0};

struct GlRequest {
    const char* name;
    int profile;  // 0: whatever desktop GL the driver offers
    int major;
    int minor;
};

// In order of preference: open stops at the first that works. Its final error text names both by
// hand, so change them together.
constexpr std::array<GlRequest, 2> kGlRequests{{
    {"OpenGL ES 2.0", SDL_GL_CONTEXT_PROFILE_ES, 2, 0},
    {"OpenGL 2.1", 0, 2, 1},
}};

// Must run before the window is created, because SDL reads these attributes then. The reset keeps
// one request's values from leaking into the next.
void set_gl_attributes(const GlRequest& request) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);    // sprites are drawn in order
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // clipping is scissor only
}

// Returns false and leaves key untouched for a scancode the game does not use.
bool key_for(SDL_Scancode code, Key& key) {
    // Scancodes, so WASD stays where it is on every keyboard layout.
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            key = Key::left;
            return true;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            key = Key::right;
            return true;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            key = Key::up;
            return true;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            key = Key::down;
            return true;
        case SDL_SCANCODE_SPACE:
            key = Key::space;
            return true;
        case SDL_SCANCODE_ESCAPE:
            key = Key::escape;
            return true;
        default:
            return false;
    }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    // Each press must arrive once: as a mouse press or as a finger, never as both.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Fails before a Window exists, so the destructor cannot give back subsystems that never
    // started.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on, every return path balances the SDL start through the destructor.
    std::unique_ptr<Window> window(new Window());

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::string failures;
    for (const GlRequest& request : kGlRequests) {
        set_gl_attributes(request);
        // The window is made again for each request: its pixel format can depend on the GL API.
        SDL_Window* sdl_window =
            SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(settings.width, 1), std::max(settings.height, 1), flags);
        if (sdl_window == nullptr) {
            failures += std::string("; ") + request.name + ": " + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdl_window);
        if (context == nullptr || SDL_GL_MakeCurrent(sdl_window, context) != 0) {
            // The error is read before the clean-up below, whose own SDL calls could replace it.
            failures += std::string("; ") + request.name + ": " + SDL_GetError();
            if (context != nullptr) SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(sdl_window);
            continue;
        }
        // Stored only once the context is current, so a non-null window_ also means a usable
        // context_.
        window->window_ = sdl_window;
        window->context_ = context;
        break;
    }
    if (window->window_ == nullptr) {
        // The destructor gives the SDL subsystems back.
        error = "cannot open a window with OpenGL ES 2.0 or OpenGL 2.1" + failures;
        return nullptr;
    }
    // vsync_ records what the driver accepted, not what was asked for; limit_frame_rate relies on
    // it to decide whether to wait.
    if (settings.vsync && SDL_GL_SetSwapInterval(1) == 0) {
        window->vsync_ = true;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Needed before the first poll: pointer positions are scaled and flipped with these sizes.
    window->update_sizes();
    // SDL starts with text input on: it is wanted only while a field is typed into.
    SDL_StopTextInput();
    return window;
}

// Releases in reverse order of creation: device before its subsystem, context before window. The
// null checks cover a Window that open gave up on.
Window::~Window() {
    if (haptic_ != nullptr) SDL_HapticClose(haptic_);
    if (haptic_started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

// The result refers to events_, so the next poll overwrites it; copy what must last longer.
const WindowEvents& Window::poll(bool ask_system) {
    events_.clear();
    events_.quit = events_.resized = false;
    events_.typed.clear();
    events_.erased = 0;
    events_.entered = events_.cancelled = false;
    SDL_Event event;
    if (ask_system) {
        while (SDL_PollEvent(&event) != 0) handle(event);
    } else {
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
    }
    return events_;
}

// Repeating the current state does nothing, so this may be called every frame.
void Window::set_typing(bool typing) {
    if (typing == typing_) return;
    typing_ = typing;
    if (typing)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Key repeats count here: a held Backspace that yields three events in one poll gives erased = 3.
void Window::handle_typing_key(SDL_Keycode key) {
    if (key == SDLK_BACKSPACE) ++events_.erased;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) events_.entered = true;
    if (key == SDLK_ESCAPE) events_.cancelled = true;
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events_.quit = true;
            break;
        // back is cleared so that the later change wins. Return then leave within one poll ends
        // with only away set; leave then return ends with both away and back set.
        case SDL_APP_WILLENTERBACKGROUND:
            fingers_.cancel_all(events_.touches);
            events_.pause = events_.away = true;
            events_.back = false;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events_.back = true;
            break;
        case SDL_WINDOWEVENT:
            handle_window_event(event.window);
            break;
        case SDL_TEXTINPUT:
            // Text still queued after typing was turned off is dropped.
            if (typing_) events_.typed += event.text.text;
            break;
        case SDL_KEYDOWN: {
            // While typing, keys stop here, so Escape sets cancelled and does not ask for a pause.
            if (typing_) {
                handle_typing_key(event.key.keysym.sym);
                break;
            }
            Key key{};
            // Repeats are skipped, so holding a key gives one entry.
            if (event.key.repeat == 0 && key_for(event.key.keysym.scancode, key)) {
                events_.keys.push_back(key);
                if (key == Key::escape) events_.pause = true;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                fingers_.down(kMouse, mouse_position(event.button.x, event.button.y), events_.touches);
            break;
        case SDL_MOUSEMOTION:
            fingers_.move(kMouse, mouse_position(event.motion.x, event.motion.y), events_.touches);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                fingers_.up(kMouse, mouse_position(event.button.x, event.button.y), events_.touches);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            if (finger.touchId == SDL_MOUSE_TOUCHID) break;
            // Device and finger id together, since finger ids alone need not be unique across
            // touch devices.
            const PointerId pointer{false, finger.touchId, finger.fingerId};
            const Vec2 position = finger_position(finger.x, finger.y);
            if (event.type == SDL_FINGERDOWN) fingers_.down(pointer, position, events_.touches);
            if (event.type == SDL_FINGERMOTION) fingers_.move(pointer, position, events_.touches);
            if (event.type == SDL_FINGERUP) fingers_.up(pointer, position, events_.touches);
            break;
        }
        default:
            break;
    }
}

void Window::handle_window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fingers_.cancel_all(events_.touches);
            // Done at once, so later pointer events in the same poll use the new size.
            update_sizes();
            events_.resized = true;
            break;
        // One minimise can send several of these; handling them again sets the same flags.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            fingers_.cancel_all(events_.touches);
            events_.pause = events_.away = true;
            events_.back = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            events_.back = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            events_.quit = true;
            break;
        default:
            break;
    }
}

void Window::update_sizes() {
    SDL_GetWindowSize(window_, &points_.width, &points_.height);
    SDL_GL_GetDrawableSize(window_, &drawable_.width, &drawable_.height);
}

// Converts points with y down to pixels with y up. With 540 x 960 points on 1080 x 1920 pixels,
// (10, 20) becomes (10.5 * 2, 1920 - 20.5 * 2) = (21, 1879). A zero window size falls back to
// scale 1 instead of dividing by zero.
Vec2 Window::mouse_position(int x, int y) const {
    const float scale_x = points_.width > 0 ? static_cast<float>(drawable_.width) / points_.width : 1.0f;
    const float scale_y = points_.height > 0 ? static_cast<float>(drawable_.height) / points_.height : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * scale_x,
            static_cast<float>(drawable_.height) - (static_cast<float>(y) + 0.5f) * scale_y};
}

// SDL gives finger positions as fractions of the window from the top left, so no point size is
// needed: y = 0.25 on 1920 pixels becomes 1440.
Vec2 Window::finger_position(float x, float y) const {
    return {x * static_cast<float>(drawable_.width), (1.0f - y) * static_cast<float>(drawable_.height)};
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

// Call once per frame. Deadlines advance by whole periods from the previous deadline, not from the
// wake-up time, so small errors do not add up. next_frame_ starts at 0, so the first call normally
// just sets a deadline.
void Window::limit_frame_rate(double fps) {
    if (vsync_) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto period = static_cast<Uint64>(static_cast<double>(frequency) / std::clamp(fps, 1.0, 1000.0));
    Uint64 now = SDL_GetPerformanceCounter();
    if (next_frame_ > now) {
        // Rounds down to whole milliseconds: 16.7 left asks for a delay of 16.
        SDL_Delay(static_cast<Uint32>((next_frame_ - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    // More than a frame behind (a stall, a debugger): start over instead of racing to catch up.
    next_frame_ = now > next_frame_ + period ? now + period : next_frame_ + period;
}

void Window::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (!haptic_tried_) {
        // Started on first use: most desktops have no haptic device, and start-up stays quick.
        haptic_tried_ = true;
        // Kept apart from haptic_ because the subsystem must be given back even when no device was
        // usable.
        haptic_started_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        // Stops at the first device that can rumble; rejected ones are closed in the loop and the
        // kept one by the destructor.
        for (int i = 0; haptic_started_ && haptic_ == nullptr && i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* device = SDL_HapticOpen(i);
            if (device == nullptr) continue;
            if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
                haptic_ = device;
            } else {
                SDL_HapticClose(device);
            }
        }
    }
    if (haptic_ != nullptr) SDL_HapticRumblePlay(haptic_, 0.75f, static_cast<Uint32>(milliseconds));
}

}  // namespace platform::sdl
