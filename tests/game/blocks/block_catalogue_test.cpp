// The block catalogue: one row per entry in the entries' order, built once; each row shows its texts
// and a live, untinted specimen that takes part in no contact, or no specimen without a template.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/blocks/block_detail_generator.h"
#include "game/blocks/block_display.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/ui_text.h"
#include "tests/game/blocks/block_fixture.h"
#include "tests/platform/scene_fixture.h"

namespace {

using platform::testing::kFrame;

// Counts the frames its specimen has lived through: proof that the copy's behaviour runs.
class Ticker final : public platform::Behaviour {
  public:
    // The count can rise only if the scene really drives the copied object, so a specimen that was
    // merely drawn would leave it at 0.
    int frames = 0;

  protected:
    void on_frame() override { ++frames; }
};

// The three handles point at separate child objects, so a test can read the texts and count what
// was put under the specimen holder independently of each other.
platform::ObjectTemplate Row() {
    return {"Row", [](platform::Object& root) {
                platform::Scene& scene = root.scene();
                auto& display = root.add<BlockDisplay>();
                display.blockname = platform::handle_of(scene.create("name", &root).add<platform::UiText>());
                display.Discription =
                    platform::handle_of(scene.create("text", &root).add<platform::UiText>());
                display.BlockParent = scene.create("specimen", &root).handle();
            }};
}

// The three components answer one question each: KindOnly records any tint it is given, Ticker
// shows that frames reach the copy, and BoxCollider shows whether it could still touch something.
platform::ObjectTemplate Specimen(IBlock::BlockType kind) {
    return blocks_test::BlockTemplate("Specimen", [kind](platform::Object& root) {
        root.add<blocks_test::KindOnly>(kind);
        root.add<Ticker>();
        root.add<platform::BoxCollider>();
    });
}

// The name is used twice, for the title and inside the text, so it is copied while the template is
// moved.
std::shared_ptr<const BlockList> Entry(std::string name, platform::ObjectTemplate block) {
    return std::make_shared<const BlockList>(BlockList{name, "how to break " + name, std::move(block)});
}

// The generator's list, row template and container are filled in while the build object is still
// in scope; it ends with the constructor, before a test takes its first step.
struct CatalogueScene {
    explicit CatalogueScene(std::vector<std::shared_ptr<const BlockList>> entries) {
        platform::Scene::Build build(scene);
        catalogue = &scene.create("Catalogue");
        content = &scene.create("Content", catalogue);
        generator = &catalogue->add<BlockDetail_Generator>();
        generator->BlockInfo = std::move(entries);
        generator->BlockPrefab = Row();
        generator->BlockContainer = content->handle();
    }

    // Nothing is checked here: the index must be below the child count, which is why the order
    // test asserts that count first.
    BlockDisplay& row(std::size_t i) const { return *content->child(i)->get<BlockDisplay>(); }

    // The scene owns the objects; the raw pointers below merely look into it and are valid as long
    // as it lives.
    platform::Scene scene;
    platform::Object* catalogue = nullptr;
    platform::Object* content = nullptr;
    BlockDetail_Generator* generator = nullptr;
};

TEST(BlockCatalogue, AnEmptyListBuildsNoRow) {
    CatalogueScene s({});
    s.scene.step(kFrame);
    EXPECT_EQ(s.content->child_count(), 0u);
}

TEST(BlockCatalogue, RowsFollowTheEntriesOrderWithTheirTextsAndSpecimens) {
    // Two entries share this template on purpose, to show that specimens are built per entry and
    // not per template.
    const platform::ObjectTemplate shared = Specimen(IBlock::BlockType::Tap_Left);
    CatalogueScene s({Entry("Normal", Specimen(IBlock::BlockType::Normal_Left)), Entry("Tap", shared),
                      Entry("Tap again", shared), Entry("Note", {})});
    s.scene.step(kFrame);
    ASSERT_EQ(s.content->child_count(), 4u);
    const char* names[] = {"Normal", "Tap", "Tap again", "Note"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.row(i).blockname->text, names[i]);
        EXPECT_EQ(s.row(i).Discription->text, std::string("how to break ") + names[i]);
    }
    ASSERT_NE(s.row(1).specimen(), nullptr);
    ASSERT_NE(s.row(2).specimen(), nullptr);
    EXPECT_NE(s.row(1).specimen(), s.row(2).specimen()) << "one template, two specimens";
    // The last entry was given an empty template, so its row has texts but neither a specimen nor
    // a child under the holder.
    EXPECT_EQ(s.row(3).specimen(), nullptr);
    EXPECT_EQ(s.row(3).BlockParent->child_count(), 0u);
}

TEST(BlockCatalogue, ASpecimenRunsItsOwnBehaviourUntintedAndOutOfEveryContact) {
    CatalogueScene s({Entry("Rotating", Specimen(IBlock::BlockType::Rotate_left))});
    platform::testing::advance(s.scene, 0.5f);
    platform::Object* specimen = s.row(0).specimen();
    ASSERT_NE(specimen, nullptr);
    EXPECT_EQ(specimen->parent(), s.row(0).BlockParent.get());
    // A lower bound is enough: half a second of short frames passes 20 easily, and the check does
    // not depend on the frame in which the specimen was made.
    EXPECT_GT(specimen->get<Ticker>()->frames, 20);
    EXPECT_TRUE(specimen->get<blocks_test::KindOnly>()->tints.empty());
    EXPECT_FALSE(specimen->get<platform::BoxCollider>()->enabled());
}

TEST(BlockCatalogue, ShowingTheCatalogueAgainBuildsNothingMore) {
    CatalogueScene s({Entry("Normal", Specimen(IBlock::BlockType::Normal_Left))});
    s.scene.step(kFrame);
    // A frame runs both while hidden and after showing again, so a rebuild tied to activation
    // would have had its chance and left two rows instead of one.
    s.catalogue->set_active(false);
    s.scene.step(kFrame);
    s.catalogue->set_active(true);
    s.scene.step(kFrame);
    EXPECT_EQ(s.content->child_count(), 1u);
}

}  // namespace
