/*
 * Checks hiring and upgrading of drivers, dispatchers and mechanics, paid or earned with a
 * rewarded advert, and the income they bring. StaffKind hides the differences between the three
 * models behind callables and observable values, so one test body can loop over them all. Reset
 * puts a kind into a known state before a scenario, and also clears the purse, rating, advert
 * records and log that the kinds share. The last two tests use the models directly.
 */
#include <functional>
#include <string>

#include "tests/economy/StaffFixture.h"

namespace economy_tests {
namespace {

using KelCommon::Core::ObservableData;

// One kind of worker seen through the operations every kind shares.
struct StaffKind {
    const char* name;
    std::function<bool()> hire, upgrade, rwHire, rwUpgrade;
    // Held by value, yet these share state with the model: setting a count of 2 here makes the
    // model's own hire hit its limit.
    ObservableData<int32_t> level, count;
    const char* countKey;
    const char* levelKey;
    const char* countLimit;
    // Separate from countLimit because the driver and dispatcher log a different text when a
    // rewarded hire is refused; the mechanic uses the same text for both.
    const char* rewardedCountLimit;
    // Logged when an upgrade is asked for on the top record, whether paid or rewarded.
    const char* costsNull;
};

class StaffKindsTest : public StaffTest {
protected:
    std::vector<StaffKind> Kinds() {
        // The lambdas capture these references by reference, which binds them to the models' own
        // objects. The callables therefore outlive this function, but not the fixture's models.
        auto& driver = idle->Driver();
        auto& dispatcher = idle->Dispatcher();
        auto& mechanic = garage->Mechanic();
        return {
            {"driver", [&] { return driver.Hire(); }, [&] { return driver.Upgrade(); },
             [&] { return driver.RwHire(); }, [&] { return driver.RwUpgrade(); }, driver.Level(),
             driver.Count(), "DriverCount", "DriverLevel", "Driver count limit reached",
             "Driver costs limit reached", "Driver costs are null"},
            {"dispatcher", [&] { return dispatcher.Hire(); }, [&] { return dispatcher.Upgrade(); },
             [&] { return dispatcher.RwHire(); }, [&] { return dispatcher.RwUpgrade(); }, dispatcher.Level(),
             dispatcher.Count(), "DispatcherCount", "DispatcherLevel", "Dispatcher count limit reached",
             "Dispatcher costs limit reached", "Dispatcher costs are null"},
            {"mechanic", [&] { return mechanic.Hire(); }, [&] { return mechanic.Upgrade(); },
             [&] { return mechanic.RwHire(); }, [&] { return mechanic.RwUpgrade(); }, mechanic.Level(),
             mechanic.Count(), "MechanicCount", "MechanicLevel", "Mechanic count limit reached",
             "Mechanic count limit reached", "Mechanic costs are null"},
        };
    }

    // Call this before a scenario: without it, coins, rating points, interstitial counts or log
    // lines left by the previous kind would spoil the exact totals expected of the next.
    void Reset(const StaffKind& kind, int32_t levelIndex, int32_t count, int32_t coins) {
        kind.level.SetValue(levelIndex);
        kind.count.SetValue(count);
        SetCoins(coins);
        rating->Rating().SetValue(0);
        ads.thirdInterstitials = 0;
        ads.rewarded.clear();
        log.Clear();
    }
};

TEST_F(StaffKindsTest, PaidHireAndUpgradePayRaiseTheRatingCountAndAskForAnInterstitial) {
    for (const StaffKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Reset(kind, 0, 0, 100);
        EXPECT_TRUE(kind.hire());
        // Record 0 charges 10 for the hire, 100 - 10 = 90, and the upgrade below takes 30 more,
        // leaving 60.
        EXPECT_EQ(Coins(), 90);
        EXPECT_EQ(Rating(), 2);
        EXPECT_EQ(kind.count.Value(), 1);
        EXPECT_EQ(store.GetInt(kind.countKey, -1), 1);
        EXPECT_EQ(ads.thirdInterstitials, 1);

        EXPECT_TRUE(kind.upgrade());
        EXPECT_EQ(Coins(), 60);
        EXPECT_EQ(Rating(), 5);  // the rating of the record being left
        EXPECT_EQ(kind.level.Value(), 1);
        EXPECT_EQ(store.GetInt(kind.levelKey, -1), 1);
        EXPECT_EQ(ads.thirdInterstitials, 2);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    }
}

TEST_F(StaffKindsTest, RefusalsNameTheKindAndChangeNothing) {
    for (const StaffKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Reset(kind, 0, 2, 100);  // at the limit of record 0
        EXPECT_FALSE(kind.hire());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, kind.countLimit), 1);
        log.Clear();
        // The rewarded route must refuse before an advert is requested, or the player would watch
        // it for nothing; the empty request list proves this.
        EXPECT_FALSE(kind.rwHire());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, kind.rewardedCountLimit), 1);
        EXPECT_TRUE(ads.rewarded.empty());

        Reset(kind, 1, 0, 100);  // the top record
        EXPECT_FALSE(kind.upgrade());
        EXPECT_FALSE(kind.rwUpgrade());
        // One line comes from the paid attempt and one from the rewarded attempt.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, kind.costsNull), 2);
        EXPECT_TRUE(ads.rewarded.empty());

        Reset(kind, 0, 0, 5);  // too poor
        EXPECT_FALSE(kind.hire());
        EXPECT_FALSE(kind.upgrade());
        // 5 coins cover neither the hire at 10 nor the upgrade at 30, so both calls log the
        // refusal.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Insufficient funds"), 2);

        // The table has two records, so index 7 has to be refused rather than used to read past
        // the end.
        Reset(kind, 7, 0, 100);  // a level past the table (a damaged save)
        EXPECT_FALSE(kind.hire());
        EXPECT_FALSE(kind.upgrade());

        // These totals speak for the damaged-level scenario alone, because its Reset restored the
        // purse, rating and counters.
        EXPECT_EQ(Coins(), 100);
        EXPECT_EQ(Rating(), 0);
        EXPECT_EQ(kind.count.Value(), 0);
        EXPECT_EQ(ads.thirdInterstitials, 0);
    }
}

TEST_F(StaffKindsTest, RewardedHireAndUpgradeArriveWithTheRewardWithoutPayment) {
    for (const StaffKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // With an empty purse, success below can't have come from a payment.
        Reset(kind, 0, 0, 0);
        EXPECT_TRUE(kind.rwHire());
        EXPECT_EQ(kind.count.Value(), 0);  // nothing until the advert pays out
        ads.Reward();
        EXPECT_EQ(kind.count.Value(), 1);
        EXPECT_EQ(Rating(), 2);

        EXPECT_TRUE(kind.rwUpgrade());
        ads.Reward();
        EXPECT_EQ(kind.level.Value(), 1);
        // The same ratings as on the paid route: 2 for the hire plus 3 for the upgrade.
        EXPECT_EQ(Rating(), 5);
        EXPECT_EQ(Coins(), 0);
        // A rewarded advert has just been watched, so no interstitial is requested on top, unlike
        // the paid route.
        EXPECT_EQ(ads.thirdInterstitials, 0);
    }
}

TEST_F(StaffKindsTest, AnAdvertThatNeverEndsChangesNothing) {
    for (const StaffKind& kind : Kinds()) {
        Reset(kind, 0, 0, 0);
        // True means that the request was accepted, not that the worker has arrived; the change
        // waits for the reward, which never comes here.
        EXPECT_TRUE(kind.rwHire());
        EXPECT_TRUE(kind.rwUpgrade());
        EXPECT_EQ(kind.count.Value(), 0);
        EXPECT_EQ(kind.level.Value(), 0);
    }
}

TEST_F(StaffTest, AnUnsetRecordRefusesEveryHire) {
    Core::LevelLoader::LevelEntry unset;
    // One record with its fields left at their defaults. Its limit leaves no room even for a first
    // driver, and the 1000 coins rule out poverty as the cause.
    unset.driverLevels.resize(1);
    idle->Init(unset);
    SetCoins(1000);
    EXPECT_FALSE(idle->Driver().Hire());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Driver count limit reached"), 1);
}

TEST_F(StaffTest, IncomeIsTheLevelsBaseIncomeTimesTheCount) {
    // Setting the counts directly bypasses the hire limit, which is 2 for a driver at this level.
    idle->Driver().Count().SetValue(3);
    idle->Dispatcher().Count().SetValue(1);
    garage->Mechanic().Count().SetValue(2);
    EXPECT_FLOAT_EQ(idle->Driver().Income(), 6.0f);
    EXPECT_FLOAT_EQ(idle->Dispatcher().Income(), 1.5f);
    EXPECT_FLOAT_EQ(garage->Mechanic().Income(), 2.0f);
    // The cashier adds up all three kinds, including the mechanics held by the garage model: 6.0 +
    // 1.5 + 2.0 = 9.5.
    EXPECT_FLOAT_EQ(idle->Cashier().IncomeRate(), 9.5f);
}

}  // namespace
}  // namespace economy_tests
