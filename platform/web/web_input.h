#pragma once
// The page's touches, mouse and keys in the engine's terms (pixels of the canvas, origin bottom left,
// y up), gathered between two animation frames. Every finger is cancelled when the page is hidden or
// resized and when the browser takes a touch for a gesture of its own, so none is left stuck down.

#include <emscripten/html5.h>

#include "platform/finger_slots.h"
#include "platform/host.h"

namespace platform::web {

class WebInput final {
  public:
    // Listens on the canvas (touches, mouse presses) and the window (mouse releases, keys).
    explicit WebInput(const char* canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's size in CSS pixels and its density, for mapping positions.
    void set_canvas(double css_width, double css_height, double density);
    void cancel_all() { fingers_.cancel_all(events_.touches); }
    void request_pause() { events_.pause = true; }
    // The page went to the background, or came back: the game mutes its music meanwhile.
    void went_away() {
        events_.away = true;
        events_.back = false;
    }
    void came_back() { events_.back = true; }

    // Called inside each handler that counts as the player's gesture (audio may start there).
    void on_gesture(void (*callback)(void*), void* user) {
        gesture_ = callback;
        gesture_user_ = user;
    }

    const HostEvents& events() const { return events_; }
    void clear() { events_.clear(); }

  private:
    static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* self);
    Vec2 position(double client_x, double client_y) const;
    void gesture() {
        if (gesture_ != nullptr) gesture_(gesture_user_);
    }

    const char* canvas_;
    FingerSlots fingers_;
    HostEvents events_;
    double css_width_ = 1;
    double css_height_ = 1;
    double density_ = 1;
    void (*gesture_)(void*) = nullptr;
    void* gesture_user_ = nullptr;
};

}  // namespace platform::web
