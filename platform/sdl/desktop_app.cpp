#include "platform/sdl/desktop_app.h"

#include <algorithm>

#include "platform/app_events.h"
#include "platform/audio/audio_system.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/openal_audio.h"
#include "platform/vibration.h"

namespace platform::sdl {
namespace {

constexpr int kVibrationMilliseconds = 250;  // about what a phone gives for a plain buzz

constexpr const char* kNoDisplay =
    "no display found; run it under xvfb-run, or without a window: blockfall --headless --script FILE";

// Atlas pages about the size of the screen: room for its pictures at its density, and a small
// window does not pay at start-up for clearing a page it will never fill.
int atlas_page_for(PixelSize screen) {
    const int longer = std::max(screen.width, screen.height);
    int side = 1024;
    while (side < longer && side < 2048) side *= 2;
    return side;
}

bool set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && *value != '\0';
}

// SDL falls back to its offscreen driver when there is no display: the game would run unseen, for
// ever. That driver is for those who ask for it (SDL_VIDEODRIVER=offscreen, as tests do).
bool display_missing() {
    if (set("SDL_VIDEODRIVER")) return false;
#if defined(__linux__)
    // Checked before SDL looks: its Wayland attempt would print noise of its own.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return true;
#endif
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "offscreen") == 0;
}

}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::open(const DesktopSettings& settings, std::string& error) {
    std::optional<gl::FontSet> fonts =
        load_fonts(settings.font_dir.empty() ? default_font_dir() : settings.font_dir, error);
    if (!fonts) return nullptr;
    if (display_missing()) {
        error = kNoDisplay;
        return nullptr;
    }
    std::unique_ptr<DesktopApp> app(new DesktopApp());
    app->window_ = Window::open(settings.window, error);
    if (!app->window_) return nullptr;
    if (display_missing()) {
        error = kNoDisplay;
        return nullptr;
    }
    app->renderer_ = gl::Renderer::create(error);
    if (!app->renderer_) return nullptr;
    gl::SceneRendererSettings drawing = settings.drawing;
    drawing.atlas_page_size = atlas_page_for(app->window_->drawable_size());
    app->drawing_ = std::make_unique<gl::SceneRenderer>(*app->renderer_, std::move(*fonts), drawing);
    app->audio_ = open_audio();
    return app;
}

DesktopApp::~DesktopApp() {
    detach();
    // GL objects go while their context lives: the window's destructor ends it.
    drawing_.reset();
    renderer_.reset();
}

void DesktopApp::attach(Scene& scene) {
    detach();
    scene_ = &scene;
    update_screen();
    scene.system<AudioSystem>().set_device(audio_.get());
    Window* window = window_.get();
    scene.system<Vibration>().set_handler([window] { window->vibrate(kVibrationMilliseconds); });
    gl::SceneRenderer* drawing = drawing_.get();
    scene.on_draw = [drawing](Scene& s) { drawing->draw(s); };
}

void DesktopApp::detach() {
    if (scene_ == nullptr) return;
    scene_->system<AudioSystem>().set_device(nullptr);
    scene_->system<Vibration>().set_handler(nullptr);
    scene_->on_draw = nullptr;
    scene_ = nullptr;
}

void DesktopApp::update_screen() {
    if (scene_ == nullptr) return;
    const PixelSize pixels = window_->drawable_size();
    const PixelSize points = window_->window_size();
    const float density =
        points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1;
    scene_->system<Screen>().set_size(pixels.width, pixels.height, density);
}

bool DesktopApp::pump(bool deliver_input) {
    const WindowEvents& events = window_->poll();
    if (events.resized) update_screen();
    if (scene_ != nullptr && deliver_input) {
        for (const TouchEvent& touch : events.touches) scene_->input().queue(touch);
        for (Key key : events.keys) scene_->input().queue_key(key);
        if (events.pause) scene_->system<AppEvents>().request_pause();
        if (events.away) scene_->system<AppEvents>().set_focused(false);
        if (events.back) scene_->system<AppEvents>().set_focused(true);
    }
    return !events.quit;
}

void DesktopApp::present(double fps) {
    window_->swap();
    window_->limit_frame_rate(fps);
}

void DesktopApp::run(bool exit_after_first_frame) {
    if (scene_ == nullptr) return;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double real_seconds = 1.0 / std::max(scene_->time().target_frame_rate, 1);
    while (pump()) {
        scene_->step(static_cast<float>(real_seconds));
        present(std::max(scene_->time().target_frame_rate, 1));
        if (exit_after_first_frame) return;
        const Uint64 now = SDL_GetPerformanceCounter();
        real_seconds = static_cast<double>(now - last) / frequency;
        last = now;
    }
}

Image DesktopApp::screenshot() {
    if (scene_ != nullptr) drawing_->draw(*scene_);
    return renderer_->read_pixels();
}

}  // namespace platform::sdl
