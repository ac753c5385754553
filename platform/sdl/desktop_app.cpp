#include "platform/sdl/desktop_app.h"

#include <algorithm>

#include "platform/backend_rules.h"
#include "platform/clipboard.h"
#include "platform/log.h"
#include "platform/openal/openal_audio.h"
#include "platform/scene.h"
#include "platform/sdl/font_files.h"
#include "platform/text_entry.h"

namespace platform::sdl {
namespace {

constexpr const char* kNoDisplay =
    "no display found; run it under xvfb-run, or without a window: blockfall --headless --script FILE";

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

std::filesystem::path default_program_cache() {
    const std::filesystem::path tail = std::filesystem::path("blockfall") / "programs.bin";
    // As for data, a relative XDG_CACHE_HOME is ignored.
    if (const char* xdg = SDL_getenv("XDG_CACHE_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / tail;
    if (const char* home = SDL_getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / tail;
    return {};
}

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
    gl::ProgramBinaries binaries(settings.program_cache);
    app->renderer_ = gl::Renderer::create(error, &binaries);
    if (!app->renderer_) return nullptr;
    gl::SceneRendererSettings drawing = settings.drawing;
    const PixelSize screen = app->window_->drawable_size();
    drawing.atlas_page_size = atlas_page_for(screen.width, screen.height);
    app->drawing_ = std::make_unique<gl::SceneRenderer>(*app->renderer_, std::move(*fonts), drawing);
    // The sound output starts once the first frame is on the screen (start_sound): until then its
    // voices keep time silently, and the music, still being made, has nothing to play anyway.
    app->audio_ = std::make_unique<DeferredAudio>();
    Window* window = app->window_.get();
    gl::SceneRenderer* renderer = app->drawing_.get();
    app->host_ = std::make_unique<Host>(HostDevices{app->audio_.get(),
                                                    [window] { window->vibrate(kVibrationMilliseconds); },
                                                    [renderer](Scene& scene) { renderer->draw(scene); }});
    app->update_screen();
    return app;
}

DesktopApp::~DesktopApp() {
    detach();
    // GL objects go while their context lives: the window's destructor ends it.
    drawing_.reset();
    renderer_.reset();
}

void DesktopApp::attach(Scene& scene) {
    host_->attach(scene);
    Window* window = window_.get();
    scene.system<TextEntry>().keyboard = [window](bool typing) { window->set_typing(typing); };
    scene.system<Clipboard>().set_sink([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            log::warning(std::string("clipboard: not set: ") + SDL_GetError());
    });
    scene.system<Clipboard>().set_source([]() -> std::optional<std::string> {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string held = text;
        SDL_free(text);
        return held;
    });
}

void DesktopApp::detach() {
    if (host_) host_->detach();
    if (window_) window_->set_typing(false);
}

void DesktopApp::type(const WindowEvents& events) {
    Scene* scene = host_->scene();
    if (scene == nullptr) return;
    TextEntry& entry = scene->system<TextEntry>();
    if (!entry.typing()) return;
    entry.type(events.typed);
    for (int i = 0; i < events.erased; ++i) entry.erase();
    if (events.entered) entry.finish();
    if (events.cancelled) entry.cancel();
}

void DesktopApp::update_screen() {
    const PixelSize pixels = window_->drawable_size();
    const PixelSize points = window_->window_size();
    const float density =
        points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1;
    host_->set_screen(pixels.width, pixels.height, density);
}

bool DesktopApp::pump(bool deliver_input) {
    const WindowEvents& events = window_->poll();
    if (events.resized) update_screen();
    if (deliver_input) {
        type(events);
        host_->deliver(events);
    }
    return !events.quit;
}

void DesktopApp::present(double fps) {
    window_->swap();
    window_->limit_frame_rate(fps);
}

void DesktopApp::run(bool exit_after_first_frame, const std::function<void()>& between_frames) {
    if (host_->scene() == nullptr) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 frequency = std::max<Uint64>(SDL_GetPerformanceFrequency(), 1);
    // Frame times in whole microseconds, the remainder carried into the next: a replay keeps such times
    // as small changes, where the clock's own ticks would make every frame's time a new number.
    Uint64 last_us = 0;
    double real_seconds = 1.0 / std::max(host_->scene()->time().target_frame_rate, 1);
    // The first frame does not wait for the window system's first events (about a millisecond):
    // what is already queued counts, the rest is read right after it.
    for (bool first = true;; first = false) {
        const WindowEvents& events = window_->poll(!first);
        if (events.quit) return;
        if (events.resized) update_screen();
        type(events);
        host_->frame(real_seconds, events);
        present(std::max(host_->scene()->time().target_frame_rate, 1));
        if (exit_after_first_frame) return;
        if (between_frames) between_frames();
        start_sound();
        const Uint64 ticks = SDL_GetPerformanceCounter() - start;
        const Uint64 now_us = ticks / frequency * 1'000'000 + ticks % frequency * 1'000'000 / frequency;
        real_seconds = static_cast<double>(now_us - last_us) / 1e6;
        last_us = now_us;
    }
}

void DesktopApp::start_sound() {
    if (!audio_->started()) audio_->start(open_audio());
}

Image DesktopApp::screenshot() {
    if (Scene* scene = host_->scene()) drawing_->draw(*scene);
    return renderer_->read_pixels();
}

}  // namespace platform::sdl
