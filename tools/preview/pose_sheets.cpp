#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "game/character/check_hit_block.h"
#include "platform/animation/animator.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "scene/animation/character_clips.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"
#include "tools/preview/preview_canvas.h"
#include "tools/preview/sheets.h"
#include "tools/preview/write.h"

namespace preview {
namespace {

constexpr float kTimes[] = {0, 0.033f, 0.05f, 0.16f, 0.3f, 0.6f};  // seconds into the clip, one per column
constexpr float kCell = 1.6f;                                      // world units per frame cell
constexpr float kPixelsPerUnit = 1920.0f / 11.0f;
constexpr float kFirstStep = 1e-4f;  // a first update, so that the pose at 0 is the clip's own

// One sheet per group of clips, so each can be looked at near its size on a phone.
bool write_sheet(const std::vector<scene::ClipPtr>& clips, const std::filesystem::path& file) {
    const scene::CharacterArt art = scene::make_character_art();
    const scene::BlockArt blocks = scene::make_block_art();
    const int columns = static_cast<int>(std::size(kTimes));
    const float width = static_cast<float>(columns) * kCell,
                height = static_cast<float>(clips.size()) * kCell;
    PreviewCanvas sheet(static_cast<int>(width * kPixelsPerUnit), static_cast<int>(height * kPixelsPerUnit),
                        kPixelsPerUnit, {0.45f, 0.7f, 0.95f, 1});
    auto look_at_cell = [&](std::size_t row, int col) {
        sheet.look_at({width / 2 - (static_cast<float>(col) + 0.5f) * kCell,
                       -height / 2 + (static_cast<float>(row) + 0.6f) * kCell});
    };

    platform::Scene blocks_world;
    platform::Object& block = blocks_world.create("Block");
    scene::build_block_visual(block, IBlock::BlockType::Normal_Left, blocks);
    block.child(0)->get<platform::SpriteRenderer>()->color = scene::block_palette()[0];
    // Blocks first: each is wider than its cell.
    for (std::size_t row = 0; row < clips.size(); ++row)
        for (int col = 0; col < columns; ++col) {
            look_at_cell(row, col);
            sheet.draw_tree(block);
        }

    for (std::size_t row = 0; row < clips.size(); ++row) {
        // The clip as the only state of a real animator, stepped to each column's time.
        platform::Scene world;
        platform::Object& hero = world.create("Hero");
        hero.set_local_position({0, 0.25f, 0});
        scene::build_character_visual(hero, art);
        hero.add<CheckHitBlock>();  // receives the strike clips' impact events
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->states.push_back({clips[row]->name, clips[row]});
        hero.add<platform::Animator>().controller = controller;
        float played = 0;
        for (int col = 0; col < columns; ++col) {
            const float step = std::max(kTimes[col] - played, col == 0 ? kFirstStep : 0.0f);
            if (step > 0) world.step(step);
            played += step;
            look_at_cell(row, col);
            sheet.draw_tree(hero);
        }
    }
    return write(file, sheet.image());
}

}  // namespace

bool write_pose_sheets(const std::filesystem::path& dir) {
    const scene::CharacterClips c = scene::make_character_clips(scene::make_character_art());
    const bool strikes =
        write_sheet({c.idle, c.strike_left, c.strike_right, c.stomp, c.swat_up_left, c.swat_up_right},
                    dir / "poses-strikes.png");
    const bool condition =
        write_sheet({c.swat_down_left, c.swat_down_right, c.fall, c.stun, c.hurt, c.death, c.revive},
                    dir / "poses-condition.png");
    return strikes && condition;
}

}  // namespace preview
