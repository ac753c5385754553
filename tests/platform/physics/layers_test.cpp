/*
 * Drops a player through a trigger zone onto a block and checks that both the callbacks and the
 * player's final height follow the layer settings. Zone and block share one layer, so a case
 * decides both meetings at once. A second test passes layers out of range and reads the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"
#include "platform/log.h"

namespace platform {
namespace {

using testing::PhysicsScene;

TEST(Layers, OnlyLayersThatMeetCollideOrSetOffTriggers) {
    struct Meet {
        int a, b;
        bool meet;
    };
    struct Case {
        const char* name;
        int player_layer, block_layer;
        std::vector<Meet> settings;
        bool meets;
    };
    const Case cases[] = {
        {"all layers meet at first", 0, 1, {}, true},
        {"parted layers pass through", 0, 1, {{0, 1, false}}, false},
        {"parting works both ways", 0, 1, {{1, 0, false}}, false},
        {"other pairs keep meeting", 0, 1, {{0, 2, false}}, true},
        {"a layer can be parted from itself", 2, 2, {{2, 2, false}}, false},
        {"parted layers can meet again", 0, 1, {{0, 1, false}, {1, 0, true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        // Settings apply in sequence and a pair may be named either way round: in the last case
        // {1, 0, true} undoes {0, 1, false}.
        for (const Meet& m : c.settings) s.world.set_layers_meet(m.a, m.b, m.meet);
        s.trigger("zone", {0, 2}).set_layer(c.block_layer);
        s.box("block", {0, 0}).set_layer(c.block_layer);
        Object& player = s.player({0, 3});
        player.set_layer(c.player_layer);
        s.run(2);
        EXPECT_EQ(s.world.layers_meet(c.player_layer, c.block_layer), c.meets);
        EXPECT_EQ(s.count("zone enters player"), c.meets ? 1 : 0);
        EXPECT_EQ(s.count("player touches block"), c.meets ? 1 : 0);
        // The block's top at 0.5 plus half the player's height gives a rest at 1; with parted
        // layers nothing stops the fall.
        if (c.meets)
            EXPECT_NEAR(s.where(player).y, 1.0f, 1e-3f);
        else
            EXPECT_LT(s.where(player).y, -5.0f);
    }
}

TEST(Layers, LayerOutsideTheMatrixIsReportedAndChangesNothing) {
    PhysicsScene s;
    log::Capture captured;
    s.world.set_layers_meet(0, 32, false);
    s.world.set_layers_meet(-1, 0, false);
    EXPECT_THAT(captured.texts(), ::testing::ElementsAre("set_layers_meet: layer 32 is outside 0..31",
                                                         "set_layers_meet: layer -1 is outside 0..31"));
    // A layer outside the matrix reads as meeting. Both refused calls named layer 0 as the other
    // side, so its row is checked.
    EXPECT_TRUE(s.world.layers_meet(0, 32));
    for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
        EXPECT_TRUE(s.world.layers_meet(0, layer));
}

}  // namespace
}  // namespace platform
