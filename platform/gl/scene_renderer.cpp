#include "platform/gl/scene_renderer.h"

#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace platform::gl {

SceneRenderer::SceneRenderer(Renderer& renderer, FontSet fonts, const SceneRendererSettings& settings)
    : renderer_(renderer),
      settings_(settings),
      jobs_(settings.paint_threads),
      atlas_(renderer, settings.atlas_page_size),
      sprites_(atlas_, &jobs_),
      glyphs_(atlas_, std::move(fonts), &jobs_),
      world_(renderer, sprites_, glyphs_, texts_),
      ui_(renderer, atlas_, sprites_, glyphs_, texts_, world_),
      ahead_(sprites_, glyphs_) {
}

SceneRenderer::~SceneRenderer() {
    jobs_.wait();  // before the caches the jobs write into go
}

void SceneRenderer::draw(Scene& scene) {
    record(scene);
    if (painting()) {
        // What is missing is being painted on workers. Meanwhile GL draws what is there, and one
        // transparent quad more, so that on a first frame the driver compiles its shaders now, even
        // when nothing else could be drawn; then the frame is recorded again, whole. The quad samples
        // the renderer's own white texture: one the atlas's uploads need not wait for.
        renderer_.draw_quad(renderer_.white(), Corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {0, 0, 1, 1},
                            Color{0, 0, 0, 0});
        renderer_.end_frame();
        finish_paintings();
        record(scene);
    }
    submit();
}

void SceneRenderer::finish_paintings() {
    sprites_.finish_paintings();
    glyphs_.finish_bakes();
}

void SceneRenderer::record(Scene& scene) {
    const Screen& screen = scene.system<Screen>();
    // A window made larger keeps its batching: the pages opened for it are large enough.
    atlas_.fit_screen(screen.width(), screen.height());
    renderer_.begin_frame(screen.width(), screen.height());
    renderer_.clear(settings_.clear_color);
    world_.begin_frame();
    if (const Camera* camera = Camera::main_camera(scene)) world_.draw(scene, *camera);
    ui_.draw(scene);
    // After the frame's own pictures, which then keep their places on the first page.
    ahead_.run(scene);
}

void SceneRenderer::submit() {
    renderer_.end_frame();
    finish_paintings();  // recorded apart from draw(): the next frame has them
    draw_calls_ = renderer_.draw_calls();
    // Only now: what is let go may have been drawn from in this frame.
    sprites_.end_frame();
    glyphs_.end_frame();
    texts_.end_frame();
}

}  // namespace platform::gl
