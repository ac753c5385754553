// Writes <build>/art-preview/poses.png: a row of frames from each of the hero's clips, standing on a
// block, to look at the motion.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/draw/sprite_renderer.h"
#include "platform/png.h"
#include "platform/scene.h"
#include "scene/animation/character_clips.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"
#include "tests/scene/preview_canvas.h"

namespace {

using platform::AnimatedProperty;

// Walks down from root one path segment at a time: "arm/hand" looks up arm, then hand from there.
// For the last segment find returns npos, which min cuts to the path's end, so start passes the
// size and the loop stops. An empty path gives root itself, and a missing child ends the walk with
// null.
platform::Object* find_path(platform::Object& root, std::string_view path) {
    platform::Object* o = &root;
    for (std::size_t start = 0; o && start < path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        o = o->find_child(path.substr(start, slash - start));
        start = slash + 1;
    }
    return o;
}

// What the animator does to a pose, without the state machine around it.
void pose(platform::Object& hero, const platform::AnimationClip& clip, float time) {
    // Position and scale are read afresh for each track, so an x track and a y track on the same
    // object combine instead of undoing each other. Properties without a track keep the value they
    // had.
    for (const auto& track : clip.tracks) {
        platform::Object* o = find_path(hero, track.path);
        // In a helper, ASSERT leaves only the helper: the test is marked failed, but the caller
        // goes on to the next cell.
        ASSERT_TRUE(o) << track.path;
        const float v = platform::sample(track, time);
        platform::Vec3 p = o->local_position(), s = o->local_scale();
        auto* r = o->get<platform::SpriteRenderer>();
        switch (track.property) {
            case AnimatedProperty::position_x:
                o->set_local_position({v, p.y, p.z});
                break;
            case AnimatedProperty::position_y:
                o->set_local_position({p.x, v, p.z});
                break;
            // Depth tracks are accepted but not applied, so z stays as it was.
            case AnimatedProperty::position_z:
                break;
            case AnimatedProperty::rotation:
                o->set_local_rotation(v);
                break;
            case AnimatedProperty::scale_x:
                o->set_local_scale({v, s.y, s.z});
                break;
            case AnimatedProperty::scale_y:
                o->set_local_scale({s.x, v, s.z});
                break;
            case AnimatedProperty::color_r:
                // The colour cases need a SpriteRenderer on the tracked object.
                r->color.r = v;
                break;
            case AnimatedProperty::color_g:
                r->color.g = v;
                break;
            case AnimatedProperty::color_b:
                r->color.b = v;
                break;
            case AnimatedProperty::color_a:
                r->color.a = v;
                break;
            case AnimatedProperty::active:
                // Samples are plain numbers, so an on/off track is split at one half.
                o->set_active(v >= 0.5f);
                break;
        }
    }
    for (const auto& track : clip.sprite_tracks)
        find_path(hero, track.path)->get<platform::SpriteRenderer>()->sprite = platform::sample(track, time);
}

// One sheet per group of clips, so each can be looked at near its size on a phone.
void write_sheet(const std::vector<scene::ClipPtr>& clips, const char* file) {
    platform::Scene world;
    const scene::CharacterArt art = scene::make_character_art();
    const float times[] = {0, 0.033f, 0.05f, 0.16f, 0.3f, 0.6f};
    constexpr float kCell = 1.6f;  // world units per frame cell
    constexpr float kPixelsPerUnit = 1920.0f / 11.0f;
    const int columns = static_cast<int>(std::size(times));
    const float width = static_cast<float>(columns) * kCell,
                height = static_cast<float>(clips.size()) * kCell;
    // Six times make six columns, 9.6 units wide; at about 174.5 pixels per unit that is 1675
    // pixels. Seven clips give a height of 1954.
    scene::testing::PreviewCanvas sheet(static_cast<int>(width * kPixelsPerUnit),
                                        static_cast<int>(height * kPixelsPerUnit), kPixelsPerUnit,
                                        {0.45f, 0.7f, 0.95f, 1});

    // One block and one hero serve all the cells: the view moves, not the objects.
    platform::Object& block = world.create("Block");
    scene::build_block_visual(block, IBlock::BlockType::Normal_Left, scene::make_block_art());
    block.child(0)->get<platform::SpriteRenderer>()->color = scene::block_palette()[0];
    platform::Object& hero = world.create("Hero");
    hero.set_local_position({0, 0.25f, 0});
    scene::build_character_visual(hero, art);

    // Blocks first: each is wider than its cell.
    for (bool heroes : {false, true})
        for (std::size_t row = 0; row < clips.size(); ++row)
            for (int col = 0; col < columns; ++col) {
                // The view centre shifts the opposite way to put the origin in its cell. For
                // column 0 it is 4.8 - 0.8 = 4, so the origin shows 4 units left of the middle,
                // 0.8 from the left edge. Vertically, 0.6 of the cell lies above the origin, which
                // leaves more room for the hero than under the block.
                sheet.look_at({width / 2 - (static_cast<float>(col) + 0.5f) * kCell,
                               -height / 2 + (static_cast<float>(row) + 0.6f) * kCell});
                if (!heroes) {
                    sheet.draw_tree(block);
                    continue;
                }
                // The pose has to be set right before drawing, because the next cell poses this
                // same hero again.
                pose(hero, *clips[row], times[col]);
                sheet.draw_tree(hero);
            }
    EXPECT_TRUE(platform::write_png(scene::testing::preview_dir() / file, sheet.image()));
}

TEST(AnimationPreview, FramesOfEveryClip) {
    const scene::CharacterClips c = scene::make_character_clips(scene::make_character_art());
    write_sheet({c.idle, c.strike_left, c.strike_right, c.stomp, c.swat_up_left, c.swat_up_right},
                "poses-strikes.png");
    write_sheet({c.swat_down_left, c.swat_down_right, c.fall, c.stun, c.hurt, c.death, c.revive},
                "poses-condition.png");
}

}  // namespace
