/*
 * Turns a difficulty into the block templates a column draws from, and places the column's objects
 * in the scene. The path runs from a level to its list of kinds, then to one template per entry; a
 * template holds a function that builds the block only when it is called with a root object. That
 * function makes the visual first and the behaviour second, because a tap block's behaviour looks
 * up parts of the visual. build_column prepares the lists of all four levels up front, so the
 * controller holds them whichever level is played.
 */
#include "scene/column_setup.h"

#include <string>
#include <utility>

#include "game/blocks/block_blackout.h"
#include "game/blocks/block_handler.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/block_tap.h"
#include "game/blocks/block_twice.h"
#include "platform/animation/animator.h"
#include "platform/draw/world_text.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "scene/animation/block_clips.h"
#include "scene/physics_layers.h"

namespace scene {

namespace {

using Kind = IBlock::BlockType;
using Level = Save_system::DifficultyLevel;

// Built from the kind's number, so value 4 gives "Block4". Repeated entries of a mix give
// templates of the same name: the name tells the kind, not the entry.
std::string template_name(Kind kind) {
    return "Block" + std::to_string(static_cast<int>(kind));
}

// The block behaviour of the kind's family, on the root beside the visual it drives.
void add_block_behaviour(platform::Object& root, Kind kind, TapCounts counts) {
    // Both controllers are built once, on the first call whatever the kind, then shared by the
    // blocks that use them.
    static const auto tap_animations = make_tap_block_controller();
    static const auto twice_animations = make_twice_block_controller();
    const BlockKind* row = block_kind(kind);
    // A kind without a row falls back to the normal family and still gets a Block_Handler.
    switch (row ? row->family : BlockFamily::normal) {
        case BlockFamily::tap: {
            root.add<platform::Animator>().controller = tap_animations;
            Block_Tap& tap = root.add<Block_Tap>();
            tap.blocktype = kind;
            tap.RealColor = kArrowLit;
            tap.MinCount = counts.min;
            tap.MaxCount = counts.max_exclusive;
            // Needs the visual to be child 0 already, with a Badge that holds a Count carrying a
            // WorldText. Rename those parts in the art and here together.
            platform::Object* count = root.child(0)->find_child("Badge")->find_child("Count");
            tap.txt_count = platform::handle_of(count->require<platform::WorldText>());
            break;
        }
        case BlockFamily::twice: {
            root.add<platform::Animator>().controller = twice_animations;
            Block_Twice& twice = root.add<Block_Twice>();
            twice.blocktype = kind;
            twice.RealColor = kArrowLit;
            break;
        }
        case BlockFamily::blackout: {
            Block_Blackout& blackout = root.add<Block_Blackout>();
            blackout.blocktype = kind;
            blackout.RealColor = kArrowLight;
            break;
        }
        case BlockFamily::normal:
        case BlockFamily::reverse:
        case BlockFamily::rotating:
            root.add<Block_Handler>().blocktype = kind;
            break;
    }
}

}  // namespace

std::vector<IBlock::BlockType> difficulty_mix(Save_system::DifficultyLevel level) {
    switch (level) {
        case Level::Easy:
            // Ten of these fourteen entries are normal, two reverse and two tap, so even draws
            // give about 71 normal blocks in 100.
            return {Kind::Normal_Left, Kind::Normal_right, Kind::Normal_Left,  Kind::Normal_right,
                    Kind::Normal_Left, Kind::Normal_right, Kind::Normal_Left,  Kind::Normal_right,
                    Kind::Normal_Left, Kind::Normal_right, Kind::Reverse_Left, Kind::Reverse_Right,
                    Kind::Tap_Left,    Kind::Tap_right};
        case Level::Normal:
            return {Kind::Normal_Left,   Kind::Normal_right,  Kind::Normal_Left,    Kind::Normal_right,
                    Kind::Normal_Left,   Kind::Normal_right,  Kind::Normal_Left,    Kind::Normal_right,
                    Kind::Reverse_Left,  Kind::Reverse_Right, Kind::Rotate_left,    Kind::Rotate_right,
                    Kind::Tap_Left,      Kind::Tap_right,     Kind::Twice_LeftLeft, Kind::Twice_RightRight,
                    Kind::Blockout_left, Kind::Blackout_right};
        case Level::Hard:
            // Sixteen different kinds, each listed once, so no kind is favoured here.
            return {Kind::Normal_Left,        Kind::Normal_right,        Kind::Reverse_Left,
                    Kind::Reverse_Right,      Kind::Rotate_left,         Kind::Rotate_right,
                    Kind::Rotate_ReverseLeft, Kind::Rotate_ReverseRight, Kind::Tap_Left,
                    Kind::Tap_reverseRight,   Kind::Twice_LeftRight,     Kind::Twice_RightLeft,
                    Kind::Twice_LeftLeft,     Kind::Blockout_left,       Kind::Blackout_ReverseLeft,
                    Kind::Blackout_right};
        case Level::Impossible: {
            std::vector<Kind> every;
            // The cast needs the enum's values to run from 0 without gaps, in step with
            // kBlockKinds; a kind added to that table then joins this level by itself.
            for (std::size_t v = 0; v < kBlockKinds.size(); ++v) every.push_back(static_cast<Kind>(v));
            return every;
        }
    }
    // Reached only by a value outside the four levels; the empty mix then yields no templates.
    return {};
}

TapCounts tap_counts(Save_system::DifficultyLevel level) {
    switch (level) {
        case Level::Easy:
        case Level::Normal:
            // The upper bound is exclusive: {1, 3} means 1 or 2 taps, and {1, 4} below means 1 to
            // 3.
            return {1, 3};
        case Level::Hard:
        case Level::Impossible:
            return {1, 4};
    }
    return {};
}

std::vector<platform::ObjectTemplate> level_templates(Save_system::DifficultyLevel level,
                                                      const std::shared_ptr<const BlockArt>& art) {
    std::vector<platform::ObjectTemplate> out;
    for (Kind kind : difficulty_mix(level)) out.push_back(block_template(kind, art, tap_counts(level)));
    return out;
}

platform::ObjectTemplate block_template(IBlock::BlockType kind, std::shared_ptr<const BlockArt> art,
                                        TapCounts counts) {
    // The function keeps its own share of the art, so the art lives as long as a template that
    // draws with it.
    return {template_name(kind), [kind, counts, art = std::move(art)](platform::Object& root) {
                root.set_tag("Ground");
                root.set_layer(kGroundLayer);
                root.add<platform::BoxCollider>().size = kBlockSize;
                // The visual's first child is the body that the column tints.
                build_block_visual(root, kind, *art);
                add_block_behaviour(root, kind, counts);
            }};
}

Column build_column(platform::Scene& scene, std::shared_ptr<const BlockArt> art, float top) {
    platform::Object& parent = scene.create("BlockParent");
    platform::Object& marker = scene.create("BlockGeneratorPosition");
    marker.set_position({0, top, 0});

    // Where the block after the last would stand: the character lands on it when the column runs out.
    platform::Object& end = scene.create("EndingPoint");
    end.set_tag("EndingPoint");
    end.set_layer(kGroundLayer);
    // The first block's middle is at top and each next one a block height lower. With top 10,
    // height 1 and 3 blocks, the middles are 10, 9 and 8, and the end goes to 10 - 3 = 7.
    // BlockSpace below must stay the same height for this to line up.
    end.set_position({0, top - kBlockSize.y * static_cast<float>(kColumnLength), 0});
    end.add<platform::BoxCollider>().size = kBlockSize;

    platform::Object& holder = scene.create("BlockController");
    BlockController& controller = holder.add<BlockController>();
    controller.FirstBlockAmount = kFirstBlocks;
    controller.BlockSpace = kBlockSize.y;
    controller.BlockParent = parent.handle();
    controller.BlockGeneratorPosition = marker.handle();
    controller.EasyBlock = level_templates(Level::Easy, art);
    controller.NormalBlock = level_templates(Level::Normal, art);
    controller.HardBlock = level_templates(Level::Hard, art);
    controller.ImpossibleBlock = level_templates(Level::Impossible, art);
    controller.BlockColor = block_palette();
    controller.set_enabled(false);
    return {&controller, &end};
}

}  // namespace scene
