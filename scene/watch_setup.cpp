/*
 * Builds the menu button that starts the best run's replay, and the three controls laid over a
 * replay being watched. The menu button is joined to a WatchBest object and starts hidden. The
 * replay's controls get no click handlers here: their root object goes to the Watching that
 * watch_replay returns, along with the replay.
 */
#include "scene/watch_setup.h"

#include "game/flow/game_manager.h"
#include "game/replay/watch_best.h"
#include "game/replay/watching.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "scene/art/menu_art.h"
#include "scene/ui_build.h"
#include "scene/ui_parts.h"

namespace scene {
namespace {

using platform::Vec2;

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kSize{240, 110};
// Measured from the top edge to the plate's centre: a plate 110 high covers 245 to 355 pixels
// below the edge.
constexpr float kRowY = -300;  // under the score

// Makes a plate with a button and a caption on a child object. Pass `caption_text` to get the
// caption back when it has to change later; null leaves it out.
platform::Button& control(platform::Scene& scene, platform::Object& parent, const char* name, Vec2 anchor,
                          Vec2 position, Vec2 size, const platform::Sprite& plate, const char* text,
                          platform::UiText** caption_text = nullptr) {
    platform::Object& o = scene.create(name, &parent);
    add_rect(o, anchor, kCentre, position, size);
    o.add<platform::UiImage>(plate);
    platform::Button& button = o.add<platform::Button>();
    // Up a little: the plate's lip takes the bottom of its height.
    platform::Object& caption = scene.create("Text", &o);
    // A 240 x 110 plate gets a 200 x 70 caption box, with text of size 46.2.
    add_rect(caption, kCentre, kCentre, {0, 8}, {size.x - 40, size.y - 40});
    platform::UiText& shown = add_text(caption, text, size.y * 0.42f, platform::FontRole::title);
    if (caption_text) *caption_text = &shown;
    return button;
}

}  // namespace

void add_watch_best(platform::Scene& scene) {
    const GameManager* manager = GameManager::instance.get();
    platform::Object* menu =
        manager && !manager->MainMenu.empty() ? manager->MainMenu.front().get() : nullptr;
    // Left before anything is created, so a scene without a manager or menu gains no stray object.
    if (!menu) return;
    WatchBest& watch_best = scene.create("WatchBest").add<WatchBest>();
    // Beside the level whose best it plays.
    platform::Button& watch = parts::beside_level_button(scene, "Btn_WatchBest", *menu, -1,
                                                         make_menu_sprites().quiet, "WATCH\nBEST");
    watch.on_click.add(watch_best, &WatchBest::Watch);
    // The button is hidden next, so WatchBest needs this handle to reach it and show it.
    watch_best.Btn_WatchBest = watch.object().handle();
    watch.object().set_active(false);  // until a best run is found
}

std::shared_ptr<void> watch_replay(platform::Scene& scene, platform::replay::Replay replay) {
    const MenuSprites art = make_menu_sprites();
    platform::Object& controls = scene.create("WatchControls");
    add_fill(controls);
    // Pressed through the watcher, which alone hears the player.
    platform::UiText* speed = nullptr;
    // Steps of 260 between plates 240 wide leave gaps of 20. Only the speed's caption is asked
    // for, as the watcher is given a handle to it.
    control(scene, controls, "Btn_WatchSpeed", kTop, {-260, kRowY}, kSize, art.quiet, "1x", &speed);
    control(scene, controls, "Btn_WatchSkip", kTop, {0, kRowY}, kSize, art.quiet, "SKIP");
    control(scene, controls, "Btn_WatchExit", kTop, {260, kRowY}, kSize, art.accent, "EXIT");
    // The caller holds the watcher without knowing its type; a shared_ptr<void> made this way
    // still destroys it as a Watching.
    return std::make_shared<Watching>(scene, std::move(replay), controls, platform::handle_of(*speed));
}

}  // namespace scene
