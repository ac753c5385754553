#pragma once
// Block templates of the shape the block behaviours rely on, and a scene with a column to put them in.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/blocks/block_controller.h"
#include "game/blocks/block_handler.h"
#include "game/blocks/i_block.h"
#include "game/persistence/save_system.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/scene.h"

namespace blocks_test {

constexpr platform::Color kTemplateColor{0.5f, 0.5f, 0.5f, 1};
constexpr platform::Color kArrowColor{0.9f, 0.9f, 0.9f, 1};

// Stands in for a block behaviour where only the kind matters: judges no strike.
class KindOnly final : public platform::Behaviour, public IBlock {
  public:
    explicit KindOnly(BlockType kind) : kind_(kind) {}
    void set(platform::Color color) override { tints.push_back(color); }
    void CheckHit(Charactor_anim) override {}
    BlockType getType() override { return kind_; }

    std::vector<platform::Color> tints;

  private:
    BlockType kind_;
};

// Reports its object as the scene removes it, while it can still be looked at.
class RemovalProbe final : public platform::Behaviour {
  public:
    explicit RemovalProbe(std::function<void(platform::Object&)> report) : report_(std::move(report)) {}

  protected:
    void on_removed() override { report_(object()); }

  private:
    std::function<void(platform::Object&)> report_;
};

// Root: the block behaviour, tagged "Ground"; first child: the body sprite; its first child: the arrows.
inline platform::ObjectTemplate BlockTemplate(std::string name,
                                              std::function<void(platform::Object&)> behaviour) {
    return {std::move(name), [behaviour](platform::Object& root) {
                root.set_tag("Ground");
                behaviour(root);
                platform::Scene& scene = root.scene();
                platform::Object& body = scene.create("Body", &root);
                body.add<platform::SpriteRenderer>().color = kTemplateColor;
                platform::Object& arrows = scene.create("Arrows", &body);
                arrows.set_local_position({0.3f, 0.1f, -0.2f});
                arrows.add<platform::SpriteRenderer>().color = kArrowColor;
            }};
}

inline platform::ObjectTemplate HandlerTemplate(std::string name, IBlock::BlockType kind) {
    return BlockTemplate(std::move(name),
                         [kind](platform::Object& root) { root.add<Block_Handler>().blocktype = kind; });
}

inline platform::ObjectTemplate KindOnlyTemplate(std::string name,
                                                 IBlock::BlockType kind = IBlock::BlockType::Normal_Left) {
    return BlockTemplate(std::move(name), [kind](platform::Object& root) { root.add<KindOnly>(kind); });
}

// A saved-settings gateway and a column whose parent and generator marker stand where a scene puts them.
struct ColumnScene {
    platform::Scene scene;
    Save_system* save = nullptr;
    BlockController* column = nullptr;
    platform::Object* parent = nullptr;
    platform::Object* marker = nullptr;

    explicit ColumnScene(std::uint64_t seed = 1) : scene(platform::SceneSettings{seed}) {
        platform::Scene::Build build(scene);
        save = &scene.create("Save").add<Save_system>();
        column = &scene.create("Column").add<BlockController>();
        parent = &scene.create("Blocks");
        parent->set_position({0, 1, 0});
        marker = &scene.create("Generator");
        marker->set_position({2, 3, 1});  // the blocks ignore the marker's x and z
        column->BlockParent = parent->handle();
        column->BlockGeneratorPosition = marker->handle();
        column->BlockColor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    }

    // Template names of the column's blocks, in creation order; "-" for one already removed.
    std::string Names() const {
        std::string names;
        for (const auto& block : column->BlocksList) names += block ? block->name() : "-";
        return names;
    }
};

}  // namespace blocks_test
