/*
 * Checks the cashier's pile, which is the banked cash plus the staff's rate times the seconds
 * since the origin (LastTicks), limited by the level's capacity. Whatever changes the rate or
 * capacity must first bank the pile and move the origin to now, or the time already passed would
 * be paid on the new terms. Tests set up staff and origin, move the manual clock, then read the
 * pending cash or collect it. The last test covers the order of steps when an operation's rating
 * gain completes the level.
 */
#include <string>

#include "tests/economy/StaffFixture.h"

namespace economy_tests {
namespace {

using CashierTest = StaffTest;

// One driver for 20 seconds gives 40, which the hire banks. Two drivers for 5 more seconds add 20,
// making 60; without banking, all 25 seconds would count at 4 and give 100.
TEST_F(CashierTest, ARateChangeBanksThePileAtTheOldRateFirst) {
    auto& cashier = idle->Cashier();
    SetCoins(1000);
    cashier.UpdateOrigin();
    idle->Driver().Count().SetValue(1);  // 2 coins a second
    clock.Advance(20.0);
    ASSERT_EQ(cashier.PendingCash(), 40);

    ASSERT_TRUE(idle->Driver().Hire());  // now 4 a second
    EXPECT_EQ(cashier.LastCash().Value(), 40);
    EXPECT_EQ(cashier.LastTicks().Value(), clock.LocalTicks());
    clock.Advance(5.0);
    EXPECT_EQ(cashier.PendingCash(), 60);
}

// A mechanic brings 1 coin a second: 20 are banked at the hire, then two mechanics add 20 in 10
// seconds.
TEST_F(CashierTest, MechanicsFeedTheSamePileAndTheirHiresBankItToo) {
    auto& cashier = idle->Cashier();
    SetCoins(1000);
    cashier.UpdateOrigin();
    garage->Mechanic().Count().SetValue(1);
    clock.Advance(20.0);
    ASSERT_TRUE(garage->Mechanic().Hire());
    EXPECT_EQ(cashier.LastCash().Value(), 20);
    clock.Advance(10.0);
    EXPECT_EQ(cashier.PendingCash(), 40);
}

// The pile is 5 banked plus 10 seconds at 2, so 25, and the 7 coins already held make 32. Cash and
// origin are both reset, otherwise the same seconds would be paid twice.
TEST_F(CashierTest, CollectPaysThePileAndRestartsFromNothing) {
    auto& cashier = idle->Cashier();
    idle->Driver().Count().SetValue(1);
    cashier.LastCash().SetValue(5);
    cashier.LastTicks().SetValue(clock.LocalTicks());
    clock.Advance(10.0);
    SetCoins(7);
    cashier.Collect();
    EXPECT_EQ(Coins(), 32);
    EXPECT_EQ(cashier.LastCash().Value(), 0);
    EXPECT_EQ(cashier.LastTicks().Value(), clock.LocalTicks());
    EXPECT_EQ(store.GetString("LastTicks", ""), std::to_string(clock.LocalTicks()));
    EXPECT_EQ(cashier.PendingCash(), 0);
}

TEST_F(CashierTest, CollectingNothingStillReceivesAndResetsTheOrigin) {
    auto& cashier = idle->Cashier();
    // Even with an origin this old the pile is 0, because nobody is hired. Collect still passes
    // that 0 to the balance, which notifies once.
    cashier.LastTicks().SetValue(0);
    int receipts = 0;
    balance->Observable().Listeners().Add([&](const int32_t&) { ++receipts; });
    clock.Advance(3.0);
    cashier.Collect();
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(cashier.LastTicks().Value(), clock.LocalTicks());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// Two drivers over -3600 seconds would come to -14400 coins. The negative time counts as none, so
// the 40 banked coins stay whole and Collect never hands the balance a negative receipt.
TEST_F(CashierTest, AClockSetBackKeepsTheBankedCashAndCollectPaysIt) {
    auto& cashier = idle->Cashier();
    idle->Driver().Count().SetValue(2);
    cashier.LastCash().SetValue(40);
    cashier.LastTicks().SetValue(clock.LocalTicks());
    clock.JumpWallClock(-3600.0);  // daylight saving ends
    EXPECT_EQ(cashier.PendingCash(), 40);
    SetCoins(0);
    cashier.Collect();
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Invalid receipt amount"), 0);
}

TEST_F(CashierTest, AnOriginSavedInTheFutureStartsGrowingAgainAtTheNextStart) {
    constexpr int64_t kYear = 365LL * 86400 * engine::kTicksPerSecond;
    struct Case {
        int64_t originFromNow;
        int64_t originAfterStart;  // from now
    };
    // An origin five years or one hour ahead is pulled back to now, both in the model and in the
    // store; otherwise the pile would stand still until the clock caught up. One ten years behind
    // is kept, as it is a genuine absence.
    const Case cases[] = {{5 * kYear, 0}, {3600LL * engine::kTicksPerSecond, 0}, {-10 * kYear, -10 * kYear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.originFromNow);
        engine::MemoryPrefStore saved;
        engine::PrefStore* previous = engine::Prefs::SetCurrent(&saved);
        saved.SetString("LastTicks", std::to_string(clock.LocalTicks() + c.originFromNow));
        saved.SetInt("LastCash", 30);
        Core::IdleGame::ModelIdleGame restarted(clock);
        EXPECT_EQ(restarted.Cashier().LastTicks().Value(), clock.LocalTicks() + c.originAfterStart);
        EXPECT_EQ(restarted.Cashier().LastCash().Value(), 30);
        EXPECT_EQ(saved.GetString("LastTicks", ""), std::to_string(clock.LocalTicks() + c.originAfterStart));
        // Put back on each pass, because `saved` is destroyed when the pass ends.
        engine::Prefs::SetCurrent(previous);
    }
}

// A run on a clock faster than the wall ends with the origin ahead of the real time: settling it
// banks what the run earned and sets the origin back, so the next launch pays for the whole
// absence from the real moment the run ended. An origin already behind is left alone.
TEST_F(CashierTest, SettlingAnOriginAheadOfTheWallBanksThePileAndSetsItBack) {
    auto& cashier = idle->Cashier();
    idle->Driver().Count().SetValue(1);  // 2 coins a second
    cashier.UpdateOrigin();
    // The run counts 40 seconds while the real time moves 2. The purchase at 30 seconds banks 60,
    // and 10 more seconds add 20, so settling must keep 80.
    const int64_t realEnd = clock.LocalTicks() + 2 * engine::kTicksPerSecond;
    clock.Advance(30.0);
    cashier.UpdateOrigin();  // something bought late in the run
    clock.Advance(10.0);
    ASSERT_EQ(cashier.PendingCash(), 80);

    cashier.SettleOriginBy(realEnd);
    EXPECT_EQ(cashier.LastTicks().Value(), realEnd);
    EXPECT_EQ(cashier.LastCash().Value(), 80);
    EXPECT_EQ(store.GetString("LastTicks", ""), std::to_string(realEnd));

    cashier.SettleOriginBy(realEnd + 100 * engine::kTicksPerSecond);
    EXPECT_EQ(cashier.LastTicks().Value(), realEnd) << "behind the wall already: nothing to settle";
}

TEST_F(CashierTest, PaidAndRewardedUpgradesAwardTheRatingsOfDifferentRecords) {
    auto& cashier = idle->Cashier();
    SetCoins(50);
    ASSERT_TRUE(cashier.Upgrade());
    EXPECT_EQ(cashier.Level().Value(), 1);
    EXPECT_EQ(Rating(), 6);  // record 1, the level reached
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(ads.thirdInterstitials, 1);

    // Level and rating go back to 0 so that the rewarded path starts where the paid one did.
    cashier.Level().SetValue(0);
    rating->Rating().SetValue(0);
    ASSERT_TRUE(cashier.RwUpgrade());
    // RwUpgrade only requests the advert; the level and rating change when the reward is
    // delivered.
    ads.Reward();
    EXPECT_EQ(cashier.Level().Value(), 1);
    EXPECT_EQ(Rating(), 4);  // record 0, the level left
    EXPECT_EQ(ads.thirdInterstitials, 1);
}

// 80 seconds at 2 would be 160, but level 0 holds 100, so 100 is banked. If the level rose first,
// the larger capacity would let all 160 through. The next 10 seconds add 20.
TEST_F(CashierTest, AnUpgradeBanksThePileUnderTheOldCapacity) {
    auto& cashier = idle->Cashier();
    idle->Driver().Count().SetValue(1);  // 2 a second, capacity 100 at level 0
    cashier.UpdateOrigin();
    clock.Advance(80.0);
    SetCoins(50);
    ASSERT_TRUE(cashier.Upgrade());
    EXPECT_EQ(cashier.LastCash().Value(), 100);
    clock.Advance(10.0);
    EXPECT_EQ(cashier.PendingCash(), 120);  // capacity 300 now
}

// Both kinds of upgrade log one error each, and the rewarded one refuses before it asks for an
// advert, so the player doesn't watch one for nothing.
TEST_F(CashierTest, TheTopRecordAndNegativeCostsRefuse) {
    auto& cashier = idle->Cashier();
    SetCoins(1000);
    cashier.Level().SetValue(2);
    EXPECT_FALSE(cashier.Upgrade());
    EXPECT_FALSE(cashier.RwUpgrade());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Cashier costs are null"), 2);
    EXPECT_TRUE(ads.rewarded.empty());
    EXPECT_EQ(Coins(), 1000);
}

// A day at 2 a second is 172800 coins, cut to the capacity of 100.
TEST_F(CashierTest, ADayClosedFillsTheCashierToItsCapacity) {
    auto& cashier = idle->Cashier();
    idle->Driver().Count().SetValue(1);
    cashier.UpdateOrigin();
    clock.JumpWallClock(86400.0);
    EXPECT_EQ(cashier.PendingCash(), 100);
}

TEST_F(CashierTest, TheOriginDefaultsToTheTimeOfConstruction) {
    engine::MemoryPrefStore fresh;
    engine::PrefStore* previous = engine::Prefs::SetCurrent(&fresh);
    clock.Advance(1234.0);
    Core::IdleGame::ModelIdleGame newcomer(clock);
    EXPECT_EQ(newcomer.Cashier().LastTicks().Value(), clock.LocalTicks());
    engine::Prefs::SetCurrent(previous);
}

// Each operation's rating gain completes the level; the level step runs inside the rating call and
// resets the staff, and the operation's own increment follows it.
TEST_F(StaffTest, ARatingGainThatCompletesTheLevelResetsInsideTheOperation) {
    const struct {
        const char* what;
        std::function<bool()> act;
        std::function<int32_t()> result;
        // The value after the operation. The level step resets it to 0 and the operation then adds
        // 1. The paid cashier upgrade ends at 0 because it raises its level before awarding the
        // rating, so the reset wipes that increment as well.
        int32_t expected;
    } cases[] = {
        {"driver hire", [&] { return idle->Driver().Hire(); }, [&] { return idle->Driver().Count().Value(); },
         1},
        {"driver upgrade", [&] { return idle->Driver().Upgrade(); },
         [&] { return idle->Driver().Level().Value(); }, 1},
        {"dispatcher hire", [&] { return idle->Dispatcher().Hire(); },
         [&] { return idle->Dispatcher().Count().Value(); }, 1},
        {"mechanic hire", [&] { return garage->Mechanic().Hire(); },
         [&] { return garage->Mechanic().Count().Value(); }, 1},
        {"mechanic upgrade", [&] { return garage->Mechanic().Upgrade(); },
         [&] { return garage->Mechanic().Level().Value(); }, 1},
        {"paid cashier upgrade", [&] { return idle->Cashier().Upgrade(); },
         [&] { return idle->Cashier().Level().Value(); }, 0},
        {"rewarded cashier upgrade",
         [&] {
             const bool asked = idle->Cashier().RwUpgrade();
             ads.Reward();
             return asked;
         },
         [&] { return idle->Cashier().Level().Value(); }, 1},
    };
    // Called from inside the rating gain, while the operation under test is still running.
    game.onWin = [&] { ResetLikeALevelStep(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left behind, so that each expected value counts from 0.
        ResetLikeALevelStep();
        Core::LevelLoader::LevelEntry nearlyDone = level;
        nearlyDone.ratingTarget = 1.0f;  // any gain completes
        rating->Init(nearlyDone);
        game.signals.clear();
        SetCoins(1000);
        ASSERT_TRUE(c.act());
        EXPECT_EQ(game.Count("dialog_win"), 1);
        EXPECT_EQ(c.result(), c.expected);
        EXPECT_EQ(Rating(), 0);
    }
}

}  // namespace
}  // namespace economy_tests
