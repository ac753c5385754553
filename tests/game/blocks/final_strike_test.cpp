/*
 * Runs check_final_strike by itself, with no scene or block objects. The function answers in two
 * ways, through its bool and through the Dir it takes by reference, so both are compared after a
 * call, and a refused strike must leave the Dir as it was. Two tests walk the whole of
 * kFinalStrikes against kBlockStrikes, and a third captures the log, which is written whatever the
 * answer.
 */
#include "game/blocks/final_strike.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "strike_table.h"

namespace blocks_test {
namespace {

TEST(FinalStrike, EachKindTakesOnlyItsFinalStrikeAndFliesItsWay) {
    for (const FinalStrikeRow& row : kFinalStrikes)
        for (Anim strike : kBlockStrikes) {
            SCOPED_TRACE(::testing::Message()
                         << "kind " << static_cast<int>(row.kind) << ", " << strike_name(strike));
            // Start from the opposite of the expected flight so that a right answer must be written.
            const Dir unset = row.flies == Dir::left ? Dir::right : Dir::left;
            Dir direction = unset;
            const bool accepted = check_final_strike(row.kind, true, strike, direction);
            EXPECT_EQ(accepted, strike == row.final_strike);
            EXPECT_EQ(direction, accepted ? row.flies : unset);
        }
}

TEST(FinalStrike, AnUnrecognisedKindAcceptsNothingAndKeepsTheDirection) {
    for (const FinalStrikeRow& row : kFinalStrikes)
        for (Anim strike : kBlockStrikes) {
            Dir direction = Dir::right;
            EXPECT_FALSE(check_final_strike(row.kind, false, strike, direction));
            EXPECT_EQ(direction, Dir::right);
        }
    Dir direction = Dir::left;
    // The table's kinds run from 0 to 19, so 20 and -1 lie just outside it at either end. Even
    // with the flag true, such a kind must be refused.
    EXPECT_FALSE(check_final_strike(static_cast<Kind>(20), true, Anim::RightHit, direction));
    EXPECT_FALSE(check_final_strike(static_cast<Kind>(-1), true, Anim::LeftHit, direction));
    EXPECT_EQ(direction, Dir::left);
}

TEST(FinalStrike, EveryCheckLogsTheStrikesNameAcceptedOrNot) {
    platform::log::Capture log;
    Dir direction = Dir::left;
    check_final_strike(Kind::Normal_Left, true, Anim::RightHit, direction);  // accepted
    check_final_strike(Kind::Normal_Left, true, Anim::LeftHit, direction);   // rejected
    check_final_strike(Kind::Normal_Left, false, Anim::TapHit, direction);   // not recognised
    check_final_strike(Kind::Normal_Left, true, Anim::UpHit_left, direction);
    // For 42 the log is expected to hold the number itself in place of a name.
    check_final_strike(Kind::Normal_Left, true, static_cast<Anim>(42), direction);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"RightHit", "LeftHit", "TapHit", "UpHit_left", "42"}));
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, platform::log::Level::info);
}

}  // namespace
}  // namespace blocks_test
