/*
 * Checks that the wallet keeps three copies of the balance in step: the manager's Coin, the stored
 * "coin" value and the label. Each case starts from a seeded store, performs one operation and
 * compares all three. A refused operation must leave the count and label alone and must not save.
 */
#include "game/economy/coin_handler.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/log.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using flow_testing::FlowScene;

constexpr int kMax = std::numeric_limits<int>::max();

struct Wallet : FlowScene {
    // The balance goes in through the store, and one frame runs before the test body.
    explicit Wallet(int coins) : FlowScene({{"coin", coins}}) { frame(); }
    int stored() const { return store.get_int("coin", -1); }
    const std::string& label() const { return wallet->txt_coin->text; }
};

TEST(CoinHandler, FillsTheLabelAndTheManagersCountFromTheStoreBeforeTheFirstFrame) {
    Wallet w(250);
    EXPECT_EQ(w.label(), "250");
    EXPECT_EQ(w.manager->Coin, 250);
}

TEST(CoinHandler, CreditsAndSpendsKeepingCountStoreAndLabelInStep) {
    const struct {
        const char* what;
        int balance;
        bool add;
        int amount;
        int after;
        const char* log;  // the line the operation writes, if any
    } cases[] = {
        {"a credit", 100, true, 45, 145, nullptr},
        {"a credit of nothing still saves", 7, true, 0, 7, nullptr},
        {"spending the whole balance", 30, false, 30, 0, "You have coin to use"},
        {"spending one more than the balance", 30, false, 31, 30, "You don't have enogh coin"},
        {"a credit that would pass the 32-bit limit stops at it", kMax - 10, true, 45, kMax, nullptr},
        {"a negative credit is refused", 100, true, -40, 100, nullptr},
        {"a negative price is refused, never a credit", 100, false, -40, 100, "You don't have enogh coin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wallet w(c.balance);
        // Coin and the label already hold the balance by now, so only the store is disturbed.
        w.store.set_int("coin", -1);  // proves the operation saved, even when nothing changed
        platform::log::Capture log;
        if (c.add)
            w.wallet->AddCoin(c.amount);
        else
            w.wallet->UseCoin(c.amount);
        EXPECT_EQ(w.manager->Coin, c.after);
        // True when the operation is accepted, even if the balance stays the same: a credit of 0
        // still saves. Spending 31 of 30 is refused, so the store keeps its -1 and the label stays
        // at 30.
        const bool changed = c.add ? c.amount >= 0 : c.amount >= 0 && c.amount <= c.balance;
        EXPECT_EQ(w.stored(), changed ? c.after : -1);
        EXPECT_EQ(w.label(), changed ? std::to_string(c.after) : std::to_string(c.balance));
        // Only the first line logged is compared, and a case without a text does not check the log
        // at all.
        if (c.log) {
            ASSERT_FALSE(log.lines().empty());
            EXPECT_EQ(log.lines().front().text, c.log);
        }
    }
}

TEST(CoinHandler, ChecksTheBalanceWithoutChangingIt) {
    const struct {
        int balance, amount;
        // The balance itself is still affordable and one more is not. The last row checks this at
        // the largest int.
        bool enough;
    } cases[] = {{0, 0, true}, {10, 10, true}, {10, 11, false}, {kMax, kMax, true}};
    for (const auto& c : cases) {
        Wallet w(c.balance);
        EXPECT_EQ(w.wallet->CheckCoin(c.amount), c.enough) << c.balance << " for " << c.amount;
        EXPECT_EQ(w.manager->Coin, c.balance);
    }
}

}  // namespace
