#include "scene/watch_setup.h"

#include "game/replay/watching.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "scene/art/menu_art.h"
#include "scene/ui_build.h"

namespace scene {
namespace {

constexpr platform::Vec2 kTop{0.5f, 1};
constexpr platform::Vec2 kCentre{0.5f, 0.5f};
constexpr platform::Vec2 kSize{240, 110};
constexpr float kRowY = -300;  // under the score

platform::UiText& control(platform::Scene& scene, platform::Object& parent, const char* name, float x,
                          const platform::Sprite& plate, const char* text) {
    platform::Object& o = scene.create(name, &parent);
    add_rect(o, kTop, kCentre, {x, kRowY}, kSize);
    o.add<platform::UiImage>(plate);
    o.add<platform::Button>();  // pressed through the watcher, which alone hears the player
    platform::Object& caption = scene.create("Text", &o);
    add_rect(caption, kCentre, kCentre, {0, 8}, {kSize.x - 40, kSize.y - 40});
    return add_text(caption, text, kSize.y * 0.42f, platform::FontRole::title);
}

}  // namespace

std::shared_ptr<void> watch_replay(platform::Scene& scene, platform::replay::Replay replay) {
    const MenuSprites art = make_menu_sprites();
    platform::Object& controls = scene.create("WatchControls");
    add_fill(controls);
    platform::UiText& speed = control(scene, controls, "Btn_WatchSpeed", -260, art.quiet, "1x");
    control(scene, controls, "Btn_WatchSkip", 0, art.quiet, "SKIP");
    control(scene, controls, "Btn_WatchExit", 260, art.accent, "EXIT");
    return std::make_shared<Watching>(scene, std::move(replay), controls, platform::handle_of(speed));
}

}  // namespace scene
