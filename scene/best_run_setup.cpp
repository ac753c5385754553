/*
 * Adds the best-run pieces to a game scene whose flow, column and score are already in place.
 * Objects are created first, the pennants and badge are switched off, and handles to them go to
 * the components that use them during play. The column's geometry is worked out once for the
 * marker and then copied to the challenge, so both pennants measure depth by the same numbers. The
 * menu history is built last and hangs under the main menu instead of the marker's holder.
 */
#include "scene/best_run_setup.h"

#include <string>

#include "game/flow/run_record.h"
#include "platform/draw/paint_ahead.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "scene/art/sorting_layers.h"
#include "scene/game_scene.h"
#include "scene/layout.h"
#include "scene/ui_build.h"

namespace scene {

namespace {

using platform::Object;
using platform::Vec2;

constexpr float kMarkerGap = 0.12f;  // world units between the column's side and the pennant
// The alpha of 0.55 does the fading, so the ghost needs no art of its own.
constexpr platform::Color kGhost{0.75f, 0.85f, 1, 0.55f};

}  // namespace

// The result, column, score and manager in parts must be set before the call. The challenge, the
// difficulty and the menu may be absent, and then only their own pieces are left out.
BestRunMarker& build_best_run(platform::Scene& scene, GameScene& parts, const MarkerArt& art,
                              const MenuSprites& menu_art) {
    Flow& flow = parts.flow;
    flow.result->object().add<ResultRecorder>();

    // The marker sits on the holder, so switching the pennant off leaves the marker's own object
    // active.
    Object& holder = scene.create("BestRun");
    BestRunMarker& marker = holder.add<BestRunMarker>();
    Object& pennant = scene.create("BestRunMarker", &holder);
    platform::SpriteRenderer& cloth = pennant.add<platform::SpriteRenderer>(art.pennant);
    cloth.sorting_layer = kBlockLayer;
    Object& depth = scene.create("txt_Depth", &pennant);
    depth.set_local_position({0.1f, -0.01f, 0});
    platform::WorldText& text = depth.add<platform::WorldText>();
    text.size = 0.28f;
    text.font = platform::FontRole::title;
    text.color = platform::Color{0.2f, 0.1f, 0.02f, 1};
    text.sorting_layer = kBlockLayer;
    text.order = 1;
    pennant.set_active(false);
    scene.system<platform::PaintAhead>().tree(holder);
    marker.Marker = pennant.handle();
    marker.txt_Depth = platform::handle_of(text);
    marker.FirstBlockY = kColumnTop;
    marker.BlockSpace = parts.column->BlockSpace;
    // Centre of the pennant from the column's middle: with a block 2.5 units wide, 1.25 + 0.12
    // plus half the pennant's width.
    marker.SideX = kBlockSize.x / 2 + kMarkerGap + kMarkerSize.x / 2;

    // The challenger's pennant: the same cloth, faded, on the other side.
    if (ChallengeRun* challenge = flow.challenge) {
        // Made outside the holder, so the holder's entry in the gameplay list does not cover it.
        Object& ghost = scene.create("ChallengeGhost");
        platform::SpriteRenderer& ghost_cloth = ghost.add<platform::SpriteRenderer>(art.pennant);
        ghost_cloth.sorting_layer = kBlockLayer;
        ghost_cloth.color = kGhost;
        ghost.set_active(false);
        challenge->Ghost = ghost.handle();
        challenge->FirstBlockY = marker.FirstBlockY;
        challenge->BlockSpace = marker.BlockSpace;
        // The same positive distance as the marker's; the sign is not turned here.
        challenge->SideX = marker.SideX;
    }

    // Under the score, clear of the hearts and the pause control.
    Object& badge = scene.create("BestRunBadge", parts.score->ScoreHolder.get());
    add_rect(badge, {0.5f, 0}, {0.5f, 1}, {0, -24}, kBadge);
    badge.add<platform::UiImage>(menu_art.new_best);
    Object& caption = scene.create("Text", &badge);
    add_rect(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {240, 80});
    add_text(caption, "BEST RUN!", 40, platform::FontRole::title);
    badge.set_active(false);
    marker.Badge = badge.handle();

    // The last scores under the menu's best, refreshed with it.
    GameManager& manager = *flow.manager;
    // An empty menu list or a dead handle gives null, which skips the history.
    Object* menu = manager.MainMenu.empty() ? nullptr : manager.MainMenu.front().get();
    if (menu && flow.difficulty) {
        // On a dark plate, in light type large enough to read on the narrowest phone; narrower than the
        // menu's cards, which hide it whole.
        Object& plate = scene.create("MenuHistoryPlate", menu);
        add_rect(plate, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {860, 126});
        plate.add<platform::UiImage>(menu_art.pill);
        Object& history = scene.create("MenuHistory", &plate);
        add_rect(history, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {800, 120});
        platform::UiText& label = add_text(history, "", 48, platform::FontRole::title);
        label.color = {0.92f, 0.93f, 1, 1};
        label.fit_width = true;  // ten six-figure scores
        HistoryLabel& refresh = flow.difficulty->current->add<HistoryLabel>();
        refresh.txt_History = platform::handle_of(label);
        refresh.plate = plate.handle();
    }
    manager.Gameplay.push_back(holder.handle());
    return marker;
}

}  // namespace scene
