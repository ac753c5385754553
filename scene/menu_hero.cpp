#include "scene/menu_hero.h"

#include "game/comfort/comfort_settings.h"
#include "platform/animation/animator.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_world_view.h"
#include "scene/art/sorting_layers.h"
#include "scene/layout.h"
#include "scene/ui_build.h"

namespace scene {

namespace {

// Beside the title's shorter second row, on a slab of two fifths of a block: within the span of the
// menu's cards, which hide it whole, as the top strip and the streak leave no room above the title.
constexpr platform::Vec2 kView{200, 240};
constexpr platform::Vec2 kViewAt{340, 400};  // from the menu's centre
constexpr float kSlabScale = 0.4f;
constexpr float kFeetY = -0.5f;  // world units from the view's centre
// Reference pixels per world unit the hero is shown at: four fifths of the run's on a 9:16 screen, to
// fit between the title and the cards' edge.
constexpr float kShownPixelsPerUnit = 0.8f * 1920 / (2 * kCameraHalfHeight);

// Breathes while the menu shows, and holds still while less motion is on (switchable on the menu). It
// is drawn at the run's own density on every screen, so its pictures are the run's, painted once.
class MenuHeroLook final : public platform::Behaviour {
  public:
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::UiWorldView> view;
    platform::Handle<platform::Object> stage;  // scaled so the hero shows as large on every screen

  protected:
    void on_frame() override {
        // Shown once the run's pictures are painted ahead (over the menu's first second): painted in
        // the first frame, the hero's would take their place in the atlas and split a run's frames over
        // more pages.
        if (platform::Object* s = stage.get(); s && !s->active_self()) {
            waited_ += time().unscaled_delta;
            if (waited_ < kAfterPaintingAhead) return;
            s->set_active(true);
        }
        platform::Animator* a = animator.get();
        if (a && a->enabled() == reducedMotion()) a->set_enabled(!reducedMotion());
        const platform::Camera* camera = platform::Camera::main_camera(scene());
        const float canvas = scene().system<platform::Canvas>().scale();
        platform::UiWorldView* v = view.get();
        if (!v || !camera || !(canvas > 0)) return;
        v->pixels_per_unit =
            scene().system<platform::Screen>().size().y / (2 * camera->visible_half_height()) / canvas;
        const float shrink = kShownPixelsPerUnit / v->pixels_per_unit;
        if (platform::Object* s = stage.get(); s && s->local_scale().x != shrink)
            s->set_local_scale({shrink, shrink, 1});
    }

  private:
    static constexpr float kAfterPaintingAhead = 1.2f;  // real seconds
    float waited_ = 0;
};

}  // namespace

platform::Object& build_menu_hero(platform::Scene& scene, platform::Object& menu, const CharacterArt& art,
                                  std::shared_ptr<const platform::AnimatorController> idle,
                                  const BlockArt& blocks, platform::Color slab_colour) {
    platform::Object& view = scene.create("MenuHero", &menu);
    add_rect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, kViewAt, kView);
    platform::UiWorldView& world = view.add<platform::UiWorldView>();
    world.pixels_per_unit = kShownPixelsPerUnit;  // until the first frame
    world.clip_to_rect = false;                   // the mallet swings above the view
    platform::Object& stage = scene.create("Stage", &view);
    platform::Object& slab = scene.create("Slab", &stage);
    slab.set_local_position({0, kFeetY - kBlockSize.y * kSlabScale / 2, 0});
    slab.set_local_scale({kSlabScale, kSlabScale, 1});
    platform::SpriteRenderer& renderer = slab.add<platform::SpriteRenderer>(blocks.body);
    renderer.sorting_layer = kBlockLayer;
    renderer.color = slab_colour;
    platform::Object& hero = scene.create("Hero", &stage);
    hero.set_local_position({0, kFeetY, 0});
    build_character_visual(hero, art);
    platform::Animator& animator = hero.add<platform::Animator>();
    animator.controller = std::move(idle);
    MenuHeroLook& look = view.add<MenuHeroLook>();
    look.animator = platform::handle_of(animator);
    look.view = platform::handle_of(world);
    look.stage = stage.handle();
    stage.set_active(false);
    return hero;
}

}  // namespace scene
