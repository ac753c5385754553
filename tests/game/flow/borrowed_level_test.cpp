// A level lent for the daily column's or a challenge's run: the player's own comes back once, whatever
// asks again while it is lent, and the run is seen to end at its result or back on the menu.

#include "game/flow/borrowed_level.h"

#include <gtest/gtest.h>

#include "tests/game/flow/flow_fixture.h"

namespace {

using flow_testing::FlowScene;
using End = BorrowedLevel::End;

TEST(BorrowedLevel, ASecondLendWhileLentKeepsThePlayersOwnLevelToGiveBack) {
    FlowScene flow({{"DIFFICULTY", 1}});
    BorrowedLevel level;
    ASSERT_TRUE(level.Lend(2));
    EXPECT_EQ(flow.store.get_int("DIFFICULTY"), 2);
    EXPECT_FALSE(level.Lend(3));
    EXPECT_EQ(flow.store.get_int("DIFFICULTY"), 2);
    level.GiveBack();
    EXPECT_FALSE(level.Lent());
    EXPECT_EQ(flow.store.get_int("DIFFICULTY"), 1);
    flow.save->SaveDifficulty(0);  // the player's choice after the run is not undone by a stray give-back
    level.GiveBack();
    EXPECT_EQ(flow.store.get_int("DIFFICULTY"), 0);
}

TEST(BorrowedLevel, TheRunEndsAtItsResultOrBackOnTheMenu) {
    FlowScene flow;
    BorrowedLevel level;
    flow.menu->set_active(false);
    EXPECT_EQ(level.Ended(), End::running);  // none lent
    ASSERT_TRUE(level.Lend(2));
    EXPECT_EQ(level.Ended(), End::running);
    flow.result->object().set_active(true);
    flow.menu->set_active(true);  // the result first, whatever is under it
    EXPECT_EQ(level.Ended(), End::result);
    flow.result->object().set_active(false);
    EXPECT_EQ(level.Ended(), End::menu);
}

}  // namespace
