#include "platform/web/web_app.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/backend_rules.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/web/builtin_fonts.h"
#include "platform/web/web_audio.h"

namespace platform::web {
namespace {

constexpr const char* kCanvas = "#canvas";
WebApp* g_app = nullptr;  // the page's one app, for the page's own events

// The loading state goes once a frame is on the screen; the mark is what start-up timing reads.
// clang-format off
EM_JS(void, page_first_frame, (), {
    performance.mark('blockfall-first-frame');
    document.documentElement.classList.add('ready');
});
EM_JS(void, page_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(void, page_graphics_lost, (int lost),
      { document.documentElement.classList.toggle('graphics-lost', !!lost); });
EM_JS(int, page_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
// The safe-area insets in CSS pixels (left, right, bottom, top), from the page's probe element.
EM_JS(void, page_safe_area, (double* out), {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ['padding-left', 'padding-right', 'padding-bottom', 'padding-top'];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = style ? parseFloat(style.getPropertyValue(sides[i])) || 0 : 0;
});
EM_JS(void, page_listen_pagehide, (), {
    window.addEventListener(
        'pagehide', function() { Module['_blockfall_page_hidden'](); });
});
// clang-format on

}  // namespace

WebApp::WebApp()
    : input_(kCanvas),
      host_({&audio_, [] { page_vibrate(kVibrationMilliseconds); },
             [this](Scene& scene) {
                 if (!context_lost_ && drawing_) drawing_->draw(scene);
             }}) {
}

std::unique_ptr<WebApp> WebApp::open(std::string& error) {
    std::optional<gl::FontSet> fonts = builtin_fonts(error);
    if (!fonts) return nullptr;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;  // the game covers every pixel; an opaque canvas composites faster
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;  // sprites carry their own smooth edges
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser cannot draw the game: WebGL is off or missing";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    std::unique_ptr<WebApp> app(new WebApp());
    app->context_ = context;
    app->fonts_ = std::move(fonts);
    app->fit_canvas();
    // The default of the reduced-motion switch until the player sets it.
    app->host_.set_reduce_motion(page_prefers_reduced_motion() != 0);
    if (!app->make_drawing(error)) return nullptr;
    WebApp* self = app.get();
    app->input_.on_gesture(&WebApp::on_gesture, self);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, on_resize);
    emscripten_set_visibilitychange_callback(self, true, on_visibility);
    emscripten_set_webglcontextlost_callback(kCanvas, self, true, on_context_lost);
    emscripten_set_webglcontextrestored_callback(kCanvas, self, true, on_context_restored);
    g_app = self;
    page_listen_pagehide();
    return app;
}

WebApp::~WebApp() {
    if (g_app == this) g_app = nullptr;
    host_.detach();
    drawing_.reset();
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebApp::make_drawing(std::string& error) {
    drawing_.reset();
    renderer_.reset();
    renderer_ = gl::Renderer::create(error);
    if (!renderer_) return false;
    gl::SceneRendererSettings settings;
    settings.atlas_page_size = atlas_page_for(width_, height_);
    drawing_ = std::make_unique<gl::SceneRenderer>(*renderer_, *fonts_, settings);
    return true;
}

void WebApp::fit_canvas() {
    double css_width = 0;
    double css_height = 0;
    emscripten_get_element_css_size(kCanvas, &css_width, &css_height);
    // Up to three screen pixels per CSS pixel: crisp on every phone, and no more fill than that costs.
    density_ = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 3.0);
    width_ = std::max(1, static_cast<int>(std::lround(css_width * density_)));
    height_ = std::max(1, static_cast<int>(std::lround(css_height * density_)));
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
    input_.set_canvas(css_width, css_height, density_);
    // Positions from before a resize or a rotation mean nothing after it.
    input_.cancel_all();
    host_.set_screen(width_, height_, static_cast<float>(density_));
    // A notch, rounded corners or the home indicator: the game keeps its controls out of them.
    double css[4] = {};
    page_safe_area(css);
    const auto px = [&](double v) { return static_cast<float>(v * density_); };
    host_.set_inset({px(css[0]), px(css[1]), px(css[2]), px(css[3])});
}

void WebApp::run(std::unique_ptr<WebApp> app, std::function<void()> between_frames) {
    app->between_frames_ = std::move(between_frames);
    // One call per animation frame, paced by the display, for as long as the page lives.
    emscripten_request_animation_frame_loop(frame_callback, app.release());
}

EM_BOOL WebApp::frame_callback(double, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    app.frame();
    if (app.between_frames_) app.between_frames_();
    return true;
}

void WebApp::frame() {
    const double now = emscripten_get_now();
    Scene* scene = host_.scene();
    const int fps = scene != nullptr ? std::max(scene->time().target_frame_rate, 1) : 60;
    const long long now_us = std::llround(now * 1000.0);
    const double real_seconds = first_frame_ ? 1.0 / fps : static_cast<double>(now_us - last_us_) / 1e6;
    last_us_ = now_us;
    host_.frame(real_seconds, input_.events());
    input_.clear();
    const double spent = emscripten_get_now() - now;
    ++stats_.frames;
    stats_.total_ms += spent;
    stats_.max_ms = std::max(stats_.max_ms, spent);
    if (first_frame_ && !context_lost_) {
        first_frame_ = false;
        page_first_frame();
    }
}

void WebApp::page_hidden() {
    input_.cancel_all();
    input_.request_pause();
    input_.went_away();
    // A hidden page gets no animation frames until it shows again (a phone in a pocket, for minutes):
    // the game hears of it in a frame run here and now, and the sound stops with it.
    frame();
    if (audio_.started()) WebAudio::set_running(false);
}

void WebApp::page_shown() {
    if (audio_.started()) WebAudio::set_running(true);
    input_.came_back();
}

void WebApp::on_gesture(void* self) {
    auto& app = *static_cast<WebApp*>(self);
    // Made inside the player's gesture, the browser's audio context starts running at once; one the
    // browser has suspended by itself runs again at a touch.
    if (app.audio_.started())
        WebAudio::set_running(true);
    else
        app.audio_.start(open_audio());
}

EM_BOOL WebApp::on_resize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebApp*>(self)->fit_canvas();
    return false;
}

EM_BOOL WebApp::on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    if (event->hidden) {
        app.page_hidden();
    } else {
        app.page_shown();
    }
    return false;
}

EM_BOOL WebApp::on_context_lost(int, const void*, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    app.context_lost_ = true;
    page_graphics_lost(1);
    log::warning("web: the graphics context was lost; waiting for the browser to give it back");
    return true;  // asks the browser to restore it
}

EM_BOOL WebApp::on_context_restored(int, const void*, void* self) {
    auto& app = *static_cast<WebApp*>(self);
    emscripten_webgl_make_context_current(app.context_);
    std::string error;
    // Every texture went with the context: the renderer and its atlases are made again from the
    // pictures the scene still holds.
    if (!app.make_drawing(error)) {
        log::error("web: the graphics could not be made again: " + error);
        return true;
    }
    app.context_lost_ = false;
    page_graphics_lost(0);
    log::info("web: the graphics context is back");
    return true;
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void blockfall_page_hidden() {
    if (platform::web::g_app != nullptr) platform::web::g_app->page_hidden();
}

// The page turned on its side: a run pauses under the page's hint.
extern "C" EMSCRIPTEN_KEEPALIVE void blockfall_request_pause() {
    if (platform::web::g_app != nullptr) platform::web::g_app->request_pause();
}
