#include "scene/column_setup.h"

#include <string>
#include <utility>

#include "game/blocks/block_handler.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "scene/physics_layers.h"

namespace scene {

namespace {

using Kind = IBlock::BlockType;
using Level = Save_system::DifficultyLevel;

std::string template_name(Kind kind) {
    return "Block" + std::to_string(static_cast<int>(kind));
}

std::vector<platform::ObjectTemplate> templates(Level level, const std::shared_ptr<const BlockArt>& art) {
    std::vector<platform::ObjectTemplate> out;
    for (Kind kind : difficulty_mix(level)) out.push_back(block_template(kind, art));
    return out;
}

}  // namespace

std::vector<IBlock::BlockType> difficulty_mix(Save_system::DifficultyLevel level) {
    switch (level) {
        case Level::Easy:
            return {Kind::Normal_Left,  Kind::Normal_right, Kind::Normal_Left, Kind::Normal_right,
                    Kind::Normal_Left,  Kind::Normal_right, Kind::Normal_Left, Kind::Normal_right,
                    Kind::Reverse_Left, Kind::Reverse_Right};
        case Level::Normal:
            return {Kind::Normal_Left,  Kind::Normal_right,  Kind::Normal_Left, Kind::Normal_right,
                    Kind::Reverse_Left, Kind::Reverse_Right, Kind::Rotate_left, Kind::Rotate_right};
        case Level::Hard:
            return {Kind::Normal_Left,        Kind::Normal_right,       Kind::Reverse_Left,
                    Kind::Reverse_Right,      Kind::Rotate_left,        Kind::Rotate_right,
                    Kind::Rotate_ReverseLeft, Kind::Rotate_ReverseRight};
        case Level::Impossible:
            return {Kind::Normal_Left,         Kind::Normal_right,       Kind::Reverse_Left,
                    Kind::Reverse_Right,       Kind::Reverse_Left,       Kind::Reverse_Right,
                    Kind::Rotate_left,         Kind::Rotate_right,       Kind::Rotate_ReverseLeft,
                    Kind::Rotate_ReverseRight, Kind::Rotate_ReverseLeft, Kind::Rotate_ReverseRight};
    }
    return {};
}

platform::ObjectTemplate block_template(IBlock::BlockType kind, std::shared_ptr<const BlockArt> art) {
    return {template_name(kind), [kind, art = std::move(art)](platform::Object& root) {
                root.set_tag("Ground");
                root.set_layer(kGroundLayer);
                root.add<platform::BoxCollider>().size = kBlockSize;
                // The visual's first child is the body that the column tints.
                build_block_visual(root, kind, *art);
                root.add<Block_Handler>().blocktype = kind;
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
    end.set_position({0, top - kBlockSize.y * static_cast<float>(kColumnLength), 0});
    end.add<platform::BoxCollider>().size = kBlockSize;

    platform::Object& holder = scene.create("BlockController");
    BlockController& controller = holder.add<BlockController>();
    controller.FirstBlockAmount = kFirstBlocks;
    controller.BlockSpace = kBlockSize.y;
    controller.BlockParent = parent.handle();
    controller.BlockGeneratorPosition = marker.handle();
    controller.EasyBlock = templates(Level::Easy, art);
    controller.NormalBlock = templates(Level::Normal, art);
    controller.HardBlock = templates(Level::Hard, art);
    controller.ImpossibleBlock = templates(Level::Impossible, art);
    controller.BlockColor = block_palette();
    controller.set_enabled(false);
    return {&controller, &end};
}

}  // namespace scene
