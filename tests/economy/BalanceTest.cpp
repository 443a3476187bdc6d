/*
 * Checks the coin balance: paying, receiving, loading from the save and repairing a bad saved
 * value. Each test sets the coins through the fixture, makes one call, then compares the balance
 * with the error lines in the captured log or with the stored value. A refused amount must leave
 * the coins as they were.
 */
#include <climits>

#include "economy/balance/ModelBalance.h"
#include "tests/economy/EconomyFixture.h"

namespace economy_tests {
namespace {

using BalanceTest = EconomyTest;

struct PayCase {
    int32_t start;
    int32_t amount;
    bool paid;
    int32_t after;
    const char* error;  // nullptr: no error line
};

// The rows sit on both sides of the limit: 50 pays 50 and leaves 0, while 51 is refused. A
// negative amount has its own error, since subtracting -1 would add a coin.
TEST_F(BalanceTest, TryPayTakesWhatTheBalanceAllowsAndNamesEveryRefusal) {
    const PayCase cases[] = {
        {50, 20, true, 30, nullptr},
        {50, 50, true, 0, nullptr},
        {50, 0, true, 50, nullptr},
        {50, 51, false, 50, "Insufficient funds"},
        {0, 1, false, 0, "Insufficient funds"},
        {50, -1, false, 50, "Invalid payment amount"},
        {INT_MAX, INT_MAX, true, 0, nullptr},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " pay " << c.amount);
        SetCoins(c.start);
        // The log is shared by the rows, so without this the second "Insufficient funds" row would
        // count 2 lines.
        log.Clear();
        EXPECT_EQ(balance->TryPay(c.amount), c.paid);
        EXPECT_EQ(Coins(), c.after);
        if (c.error) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1);
        } else {
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
        }
    }
}

TEST_F(BalanceTest, ReceiveAddsAndStopsAtTheLargestBalanceInsteadOfWrapping) {
    // INT_MAX - 3 has room for 3 coins, so receiving 10 ends at INT_MAX and the other 7 are
    // dropped.
    const struct {
        int32_t start;
        int32_t amount;
        int32_t after;
    } cases[] = {{10, 5, 15}, {10, 0, 10}, {INT_MAX - 3, 10, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}};
    for (const auto& c : cases) {
        SetCoins(c.start);
        balance->Receive(c.amount);
        EXPECT_EQ(Coins(), c.after) << c.start << " + " << c.amount;
        EXPECT_EQ(store.GetInt("Balance", -1), c.after);
    }
}

TEST_F(BalanceTest, ANegativeSavedBalanceIsSetToZeroAndTheLogSaysSo) {
    engine::MemoryPrefStore damaged;
    damaged.SetInt("Balance", -76);
    // The model reads the current store while it is constructed, so the damaged one is current
    // just for that step. The repair must reach that store too, or the next load would meet -76
    // again.
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&damaged);
    log.Clear();
    KelCommon::Utils::Balance::ModelBalance loaded;
    engine::Prefs::SetCurrent(previous);
    EXPECT_EQ(loaded.Observable().Value(), 0);
    EXPECT_EQ(damaged.GetInt("Balance", -1), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The saved balance \"Balance\" was -76 coins, below 0; it is set to 0"),
              1);
}

TEST_F(BalanceTest, NegativeReceiptIsRefusedAndChangesNothing) {
    SetCoins(40);
    balance->Receive(-1);
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Invalid receipt amount"), 1);
}

// Listeners hear of a write even when the value stays 40.
TEST_F(BalanceTest, ZeroAmountsStillNotifyListeners) {
    SetCoins(40);
    int notified = 0;
    balance->Observable().Listeners().Add([&](const int32_t&) { ++notified; });
    EXPECT_TRUE(balance->TryPay(0));
    balance->Receive(0);
    EXPECT_EQ(notified, 2);
}

TEST_F(BalanceTest, LoadsTheStoredBalanceOnConstruction) {
    store.SetInt("Balance", 123);
    KelCommon::Utils::Balance::ModelBalance reloaded;
    EXPECT_EQ(reloaded.Observable().Value(), 123);
    EXPECT_TRUE(reloaded.Properties().Find<int32_t>("Observable") == reloaded.Observable());
}

}  // namespace
}  // namespace economy_tests
