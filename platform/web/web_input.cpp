/*
 * Turns the browser's touch, mouse and key callbacks into touches and key presses gathered in
 * events_, which the owner reads and then clears on each frame. Fingers and the left mouse button
 * go through the same FingerSlots, so both arrive as pointers. Positions depend on the size and
 * density given to set_canvas, which has to be called again whenever the canvas changes. What a
 * handler returns decides whether the browser also acts on the event.
 */
#include "platform/web/web_input.h"

#include <algorithm>
#include <cstring>

namespace platform::web {
namespace {

// One fixed id lets a press, its moves and its release match up. The leading true tells it from a
// finger whose identifier is also 0, since on_touch passes false there.
constexpr PointerId kMouse{true, 0, 0};

// For a code outside the table this returns false and leaves key alone.
bool key_for(const char* code, Key& key) {
    struct Binding {
        const char* code;
        Key key;
    };
    // Physical key codes, so WASD stays where it is on every keyboard layout.
    static constexpr Binding kBindings[] = {
        {"ArrowLeft", Key::left}, {"KeyA", Key::left},     {"ArrowRight", Key::right}, {"KeyD", Key::right},
        {"ArrowUp", Key::up},     {"KeyW", Key::up},       {"ArrowDown", Key::down},   {"KeyS", Key::down},
        {"Space", Key::space},    {"Escape", Key::escape},
    };
    for (const Binding& binding : kBindings)
        if (std::strcmp(code, binding.code) == 0) {
            key = binding.key;
            return true;
        }
    return false;
}

}  // namespace

// The callbacks hold this, and canvas_ keeps the bare pointer for the destructor, so the object
// must stay at one address and the selector text must outlive it.
WebInput::WebInput(const char* canvas) : canvas_(canvas) {
    emscripten_set_touchstart_callback(canvas_, this, true, on_touch);
    emscripten_set_touchmove_callback(canvas_, this, true, on_touch);
    emscripten_set_touchend_callback(canvas_, this, true, on_touch);
    emscripten_set_touchcancel_callback(canvas_, this, true, on_touch);
    emscripten_set_mousedown_callback(canvas_, this, true, on_mouse);
    // Moves and releases on the window: a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
}

// A null callback removes the handler; one left behind would be called with a destroyed object.
WebInput::~WebInput() {
    emscripten_set_touchstart_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas_, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

void WebInput::set_canvas(double css_width, double css_height, double density) {
    // With at least 1 CSS pixel and a density of 1 or more, the upper bounds in position() cannot
    // fall below 0, the lower bound given to std::clamp.
    css_width_ = std::max(css_width, 1.0);
    css_height_ = std::max(css_height, 1.0);
    density_ = density > 0 ? density : 1;
}

// The canvas fills the page from its top left corner, so client positions are canvas positions. A
// touch that begins on the very edge (or a drag past it) is kept inside the screen.
Vec2 WebInput::position(double client_x, double client_y) const {
    // The half pixel aims at the centre of a screen pixel. On a 400 by 800 canvas at density 2,
    // client (100, 50) gives (200.5, 1499.5), with y counted from the bottom. Client x 400 is
    // first clamped to 399.5 and gives 799.5, the centre of the last of 800 pixels.
    const double x = std::clamp(client_x, 0.0, css_width_ - 1.0 / density_);
    const double y = std::clamp(client_y, 0.0, css_height_ - 1.0 / density_);
    return {static_cast<float>((x + 0.5 / density_) * density_),
            static_cast<float>((css_height_ - y - 0.5 / density_) * density_)};
}

EM_BOOL WebInput::on_touch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also carries fingers this event is not about; without the test, lifting one
        // finger would lift those still resting on the screen.
        if (!touch.isChanged) continue;
        const PointerId pointer{false, 0, touch.identifier};
        const Vec2 at = input.position(touch.clientX, touch.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.fingers_.down(pointer, at, input.events_.touches);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.fingers_.move(pointer, at, input.events_.touches);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.fingers_.up(pointer, at, input.events_.touches);
                break;
            // Of the four registered types only touchcancel is left, and it ends the finger
            // without a position.
            default:
                input.fingers_.cancel(pointer, input.events_.touches);
                break;
        }
    }
    // A touch's end is the first moment a browser lets the page start sound.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) input.gesture();
    return true;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebInput::on_mouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const Vec2 at = input.position(event->clientX, event->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Other buttons stay with the browser, so a right click can still open its menu.
            if (event->button != 0) return false;
            input.fingers_.down(kMouse, at, input.events_.touches);
            input.gesture();
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input.fingers_.move(kMouse, at, input.events_.touches);
            return false;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Matches the button test of the press: releasing the right button during a left drag
            // must not end the drag.
            if (event->button == 0) input.fingers_.up(kMouse, at, input.events_.touches);
            return false;
        default:
            return false;
    }
}

EM_BOOL WebInput::on_key(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    Key key{};
    if (!key_for(event->code, key)) return false;
    input.gesture();
    // A held key is queued once, yet its repeats still return true so that the browser does not
    // scroll on Space or the arrows.
    if (event->repeat) return true;
    input.events_.keys.push_back(key);
    // Escape goes out both as a key and as a pause request.
    if (key == Key::escape) input.events_.pause = true;
    return true;
}

}  // namespace platform::web
