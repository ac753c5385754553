#include "platform/gl/scene_renderer.h"

#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace platform::gl {

SceneRenderer::SceneRenderer(Renderer& renderer, FontSet fonts, const SceneRendererSettings& settings)
    : renderer_(renderer),
      settings_(settings),
      atlas_(renderer, settings.atlas_page_size),
      sprites_(atlas_),
      glyphs_(atlas_, std::move(fonts)),
      world_(renderer, sprites_, glyphs_, texts_),
      ui_(renderer, atlas_, sprites_, glyphs_, texts_, world_) {
}

void SceneRenderer::record(Scene& scene) {
    const Screen& screen = scene.system<Screen>();
    renderer_.begin_frame(screen.width(), screen.height());
    renderer_.clear(settings_.clear_color);
    if (const Camera* camera = Camera::main_camera(scene)) world_.draw(scene, *camera);
    ui_.draw(scene);
}

void SceneRenderer::submit() {
    renderer_.end_frame();
    draw_calls_ = renderer_.draw_calls();
    // Only now: what is let go may have been drawn from in this frame.
    sprites_.end_frame();
    glyphs_.end_frame();
    texts_.end_frame();
}

}  // namespace platform::gl
