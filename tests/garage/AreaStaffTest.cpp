/*
 * Runs one set of tests over the driver, dispatcher and mechanic desks, which sell hires and
 * upgrades in the same way. SetUp places the desk named by the test parameter and keeps its
 * observables in a StationView, along with the level and count of the worker model behind it.
 * Tests then write zone entries, send signals or change the model directly, and check the desk
 * with no further frame, because it reacts within the call. Plain AreaTest cases at the end cover
 * the income format, desks side by side and a missing economy.
 */
#include <functional>
#include <string>
#include <vector>

#include "garage/areas/ModelDispatcherArea.h"
#include "garage/areas/ModelDriverArea.h"
#include "garage/areas/ModelMechanicArea.h"
#include "tests/garage/AreaFixture.h"

namespace garage_tests {
namespace {

using KelCommon::Core::ObservableData;

// What every staff desk publishes, whichever worker it sells.
struct StationView {
    // These are handles that share state with the desk: writing a zone here triggers the desk, and
    // reading a label gives its current text.
    ObservableData<Garage::TriggerGarageInfo> upgradeZone, hireZone;
    ObservableData<bool> hireZoneShown, upgradeZoneShown, upgradeWindow, hireWindow;
    ObservableData<std::string> hireCost, upgradeCost, income;
    std::function<void(const std::string&)> signal;
};

// One kind of desk: how to place it and the worker model it sells.
struct DeskKind {
    // Selects the branch in SetUp and also becomes the suffix of the test's name.
    const char* name;
    const char* countLimit;  // the model's refusal when the hire zone is entered at the limit
    // The model's refusal when an upgrade is asked for at the top level.
    const char* costsNull;
};

// The values must follow the field order of StationView. Many neighbours have the same type, and
// the order of hire and upgrade changes between the groups, so a swapped pair would still compile.
// The signal function keeps a reference to the desk, which lives in the fixture's world and
// outlasts the view.
template <typename Area>
StationView ViewOf(Area& area) {
    return {area.TriggerUpgrade,
            area.TriggerHire,
            area.TriggerHireVisible,
            area.TriggerUpgradeVisible,
            area.WindowUpgradeVisible,
            area.WindowHireVisible,
            area.HireCost,
            area.UpgradeCost,
            area.IncomeLabel,
            [&area](const std::string& s) { area.Signal(s); }};
}

// The parameter interface makes the TEST_P bodies below run once for each DeskKind.
class StaffAreaTest : public AreaTest, public ::testing::WithParamInterface<DeskKind> {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        const std::string kind = GetParam().name;
        if (kind == "driver") {
            view = ViewOf(Place<Garage::DriverArea::ModelDriverArea>("Driver Desk"));
            workerLevel = idle->Driver().Level(), workerCount = idle->Driver().Count();
        } else if (kind == "dispatcher") {
            view = ViewOf(Place<Garage::DispatcherArea::ModelDispatcherArea>("Dispatcher Desk"));
            workerLevel = idle->Dispatcher().Level(), workerCount = idle->Dispatcher().Count();
        } else {
            // Any name other than "driver" and "dispatcher" ends up here, so a new kind of desk
            // needs its own branch above.
            view = ViewOf(Place<Garage::MechanicArea::ModelMechanicArea>("Mechanic Bay"));
            workerLevel = garage->Mechanic().Level(), workerCount = garage->Mechanic().Count();
        }
    }

    StationView view;
    // Empty until SetUp attaches them to the model. They share the model's state, so a test can
    // write them to act as a change made elsewhere in the game.
    ObservableData<int32_t> workerLevel = nullptr;
    ObservableData<int32_t> workerCount = nullptr;
};

// The first record of every kind: upgrade 30, hire 10, two workers at most; the second is the top.
TEST_P(StaffAreaTest, FirstFrameShowsBothZonesWithTheirPricesAndNoIncome) {
    EXPECT_TRUE(view.hireZoneShown.Value());
    EXPECT_TRUE(view.upgradeZoneShown.Value());
    EXPECT_EQ(view.hireCost.Value(), "10");
    EXPECT_EQ(view.upgradeCost.Value(), "30");
    EXPECT_EQ(view.income.Value(), "0");
    EXPECT_FALSE(view.upgradeWindow.Value());
    EXPECT_FALSE(view.hireWindow.Value());
}

TEST_P(StaffAreaTest, UpgradeZoneWithEnoughCoinsBuysFliesCoinsAndRefreshesWithTheWindowClosed) {
    // 100 less the upgrade price of 30 leaves 70. The labels then come from the second record,
    // where hiring costs 20.
    SetCoins(100);
    view.upgradeZone.SetValue(PlayerEnters());

    EXPECT_EQ(workerLevel.Value(), 1);
    EXPECT_EQ(Coins(), 70);
    ASSERT_EQ(animation.flights.size(), 1u);
    EXPECT_EQ(animation.flights[0].kind, "Object1");
    EXPECT_EQ(animation.flights[0].from, &player.GetTransform());
    EXPECT_EQ(animation.flights[0].to, &desk.GetTransform());
    EXPECT_EQ(animation.flights[0].amount, 30) << "the price paid, noted before the level rose";
    // The top record: no further upgrade, its own prices.
    EXPECT_FALSE(view.upgradeZoneShown.Value());
    EXPECT_EQ(view.upgradeCost.Value(), "-1");
    EXPECT_EQ(view.hireCost.Value(), "20");
    EXPECT_FALSE(view.upgradeWindow.Value());
}

TEST_P(StaffAreaTest, HireZoneWithEnoughCoinsHiresAndShowsTheNewIncome) {
    SetCoins(100);
    view.hireZone.SetValue(PlayerEnters());
    // The player steps out between the two entries. Each entry buys one worker and sends one
    // flight, so 2 × 10 coins are spent.
    view.hireZone.SetValue(Garage::TriggerGarageInfo());
    view.hireZone.SetValue(PlayerEnters());

    EXPECT_EQ(workerCount.Value(), 2);
    EXPECT_EQ(Coins(), 80);
    ASSERT_EQ(animation.flights.size(), 2u);
    EXPECT_EQ(animation.flights[1].amount, 10);
    // Two workers are the limit of the first record: the hire zone goes away.
    EXPECT_FALSE(view.hireZoneShown.Value());
    EXPECT_FALSE(view.hireWindow.Value());
}

TEST_P(StaffAreaTest, TooFewCoinsOpensTheOfferWindowAndLeavingClosesIt) {
    // Five coins are short of both prices, 10 to hire and 30 to upgrade, so either zone opens its
    // own window and leaves the other closed.
    SetCoins(5);
    view.upgradeZone.SetValue(PlayerEnters());
    EXPECT_TRUE(view.upgradeWindow.Value());
    EXPECT_FALSE(view.hireWindow.Value());
    EXPECT_EQ(workerLevel.Value(), 0);
    EXPECT_EQ(Coins(), 5);
    EXPECT_TRUE(animation.flights.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Insufficient funds"), 1);

    view.upgradeZone.SetValue(Garage::TriggerGarageInfo());
    EXPECT_FALSE(view.upgradeWindow.Value());

    view.hireZone.SetValue(PlayerEnters());
    EXPECT_TRUE(view.hireWindow.Value());
    EXPECT_FALSE(view.upgradeWindow.Value());
    view.hireZone.SetValue(Garage::TriggerGarageInfo());
    EXPECT_FALSE(view.hireWindow.Value());
}

TEST_P(StaffAreaTest, AnotherBodyBuysNothingAndClosesAnOpenWindowLikeLeaving) {
    SetCoins(5);
    view.hireZone.SetValue(PlayerEnters());
    ASSERT_TRUE(view.hireWindow.Value());

    // With 100 coins both purchases would succeed for the player, so the unchanged count and level
    // come from the body alone.
    SetCoins(100);
    view.hireZone.SetValue(StrangerEnters());
    view.upgradeZone.SetValue(StrangerEnters());
    EXPECT_FALSE(view.hireWindow.Value());
    EXPECT_EQ(workerCount.Value(), 0);
    EXPECT_EQ(workerLevel.Value(), 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(animation.flights.empty());
}

TEST_P(StaffAreaTest, HiringAtTheLimitIsRefusedByTheModelAndOffersTheWindow) {
    workerCount.SetValue(2);  // hired elsewhere: the desk follows the model at once
    EXPECT_FALSE(view.hireZoneShown.Value());
    // The purse has not been filled, yet the logged reason is the count limit.
    view.signal("hire");  // refused
    EXPECT_FALSE(view.hireZoneShown.Value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().countLimit), 1);

    // Money is no obstacle now. The window opens on a refused hire whatever the reason, not only
    // when coins are short.
    SetCoins(100);
    view.hireZone.SetValue(PlayerEnters());
    EXPECT_EQ(workerCount.Value(), 2);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(view.hireWindow.Value());
}

TEST_P(StaffAreaTest, AtTheTopLevelAStrayUpgradeIsRefusedAndOnlyRefreshes) {
    // Two records make level 1 the top, so there is no next price and the model turns the upgrade
    // down.
    workerLevel.SetValue(1);
    view.signal("upgrade");
    EXPECT_EQ(workerLevel.Value(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().costsNull), 1);
    EXPECT_FALSE(view.upgradeZoneShown.Value());
    EXPECT_EQ(view.upgradeCost.Value(), "-1");
}

TEST_P(StaffAreaTest, PaidSignalsBuyLikeTheZonesWithoutAFlight) {
    SetCoins(100);
    // The order matters for the total: hiring first costs 10 and the upgrade 30, leaving 60.
    // Upgrading first would raise the hire price to 20 and leave 50.
    view.signal("hire");
    view.signal("upgrade");
    EXPECT_EQ(workerCount.Value(), 1);
    EXPECT_EQ(workerLevel.Value(), 1);
    EXPECT_EQ(Coins(), 60);
    EXPECT_TRUE(animation.flights.empty());
    EXPECT_EQ(view.hireCost.Value(), "20");
}

// The advert pays out after the desk's signal is long handled: the desk follows the model when
// the reward lands, and the offer it showed for the purchase closes.
TEST_P(StaffAreaTest, RewardedUpgradeArrivesWithTheAdvertAndTheDeskFollowsAtOnce) {
    SetCoins(5);
    view.upgradeZone.SetValue(PlayerEnters());
    ASSERT_TRUE(view.upgradeWindow.Value());

    view.signal("rewarded_upgrade");
    // The advert has been asked for but has not paid out, so level, price and window must still be
    // as before.
    ASSERT_EQ(ads.rewarded.size(), 1u);
    EXPECT_EQ(workerLevel.Value(), 0) << "nothing before the reward";
    EXPECT_TRUE(view.upgradeWindow.Value()) << "the window keeps its state";
    EXPECT_EQ(view.upgradeCost.Value(), "30");

    // Delivers the reward by itself, with no signal or frame after it. The desk can only learn of
    // the new level from the model.
    ads.Reward();
    EXPECT_EQ(workerLevel.Value(), 1);
    EXPECT_EQ(Coins(), 5) << "a rewarded upgrade costs nothing";
    EXPECT_EQ(view.upgradeCost.Value(), "-1");
    EXPECT_FALSE(view.upgradeZoneShown.Value());
    EXPECT_FALSE(view.upgradeWindow.Value()) << "what it offered is bought";
}

TEST_P(StaffAreaTest, RewardedHireArrivesWithTheAdvert) {
    // No zone was entered and no window is open: the signal alone is enough to ask for the advert.
    view.signal("rewarded_hire");
    ASSERT_EQ(ads.rewarded.size(), 1u);
    EXPECT_EQ(workerCount.Value(), 0);
    ads.Reward();
    EXPECT_EQ(workerCount.Value(), 1);
    EXPECT_EQ(Coins(), 0);
}

TEST_P(StaffAreaTest, DismissClosesBothWindowsWhileThePlayerStandsInTheZone) {
    SetCoins(0);
    view.upgradeZone.SetValue(PlayerEnters());
    // The two windows are independent, so both can be open at once; one dismiss closes the pair
    // without asking for an advert.
    view.hireZone.SetValue(PlayerEnters());
    ASSERT_TRUE(view.upgradeWindow.Value());
    ASSERT_TRUE(view.hireWindow.Value());

    view.signal("rewarded_dismiss");
    EXPECT_FALSE(view.upgradeWindow.Value());
    EXPECT_FALSE(view.hireWindow.Value());
    EXPECT_TRUE(ads.rewarded.empty());
}

TEST_P(StaffAreaTest, ALevelPastTheTableOffersNothing) {
    // The table holds records 0 and 1, so level 7 has no record at all. The prices go blank here,
    // unlike the "-1" that marks a valid top level.
    workerLevel.SetValue(7);  // a damaged save
    view.signal("rewarded_dismiss");
    EXPECT_FALSE(view.upgradeZoneShown.Value());
    EXPECT_FALSE(view.hireZoneShown.Value());
    EXPECT_EQ(view.upgradeCost.Value(), "");
    EXPECT_EQ(view.hireCost.Value(), "");
    EXPECT_EQ(view.income.Value(), "0");
}

// The last argument names the runs after the kind, such as "driver". GoogleTest needs these names
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Desks, StaffAreaTest,
    ::testing::Values(DeskKind{"driver", "Driver count limit reached", "Driver costs are null"},
                      DeskKind{"dispatcher", "Dispatcher count limit reached", "Dispatcher costs are null"},
                      DeskKind{"mechanic", "Mechanic count limit reached", "Mechanic costs are null"}),
    [](const auto& param) { return std::string(param.param.name); });

// Income is coins per minute, in the short form of a float: 3 × 2.0 per second is 360, and a
// float sum such as 3 × 0.1 × 60 shows as 18, not 18.000002.
TEST_F(AreaTest, IncomeLabelShowsCoinsPerMinuteInShortForm) {
    struct Case {
        float baseIncome;
        int32_t workers;
        const char* shown;
    };
    // The label is income × workers × 60: 0.125 × 1 × 60 is 7.5 and 0.01 × 1 × 60 is 0.6. No
    // workers gives a plain "0".
    const Case cases[] = {{2.0f, 3, "360"}, {0.125f, 1, "7.5"}, {0.1f, 3, "18"},
                          {1.5f, 1, "90"},  {0.01f, 1, "0.6"},  {1.0f, 0, "0"}};
    auto& area = Place<Garage::DriverArea::ModelDriverArea>("Driver Desk");
    for (const Case& c : cases) {
        level.driverLevels[0].baseIncome = c.baseIncome;
        idle->Init(level);
        // Writing the count directly passes by the limit of two that Hire enforces, which the
        // cases with three workers need.
        idle->Driver().Count().SetValue(c.workers);
        // Refreshed by hand because the count may not change between cases: 1.5 and 0.01 both use
        // one worker, and only the record differs.
        area.Refresh();
        EXPECT_EQ(area.IncomeLabel.Value(), c.shown) << c.baseIncome << " × " << c.workers;
    }
}

// Both desks share one scene and purse, and 100 coins cover the hire at 10 and the upgrade at 30.
// One hires and the other upgrades, so a purchase that reached the wrong model or value would show
// in the four zeros below.
TEST_F(AreaTest, DispatcherAndMechanicDesksSellTheirOwnWorkersOnly) {
    auto& dispatcherDesk = Place<Garage::DispatcherArea::ModelDispatcherArea>("Dispatcher Desk");
    auto& mechanicBay = Place<Garage::MechanicArea::ModelMechanicArea>("Mechanic Bay");
    SetCoins(100);
    dispatcherDesk.TriggerHire.SetValue(PlayerEnters());
    mechanicBay.TriggerUpgrade.SetValue(PlayerEnters());
    EXPECT_EQ(idle->Dispatcher().Count().Value(), 1);
    EXPECT_EQ(garage->Mechanic().Level().Value(), 1);
    EXPECT_EQ(idle->Driver().Count().Value(), 0);
    EXPECT_EQ(idle->Driver().Level().Value(), 0);
    EXPECT_EQ(idle->Dispatcher().Level().Value(), 0);
    EXPECT_EQ(garage->Mechanic().Count().Value(), 0);
}

// A desk in a scene without the economy says which service is missing and stays out of the way.
TEST_F(AreaTest, WithoutItsOwnerADeskLogsWhatIsMissingAndSellsNothing) {
    // The model must be gone before Place, since the desk looks for its service as it comes alive
    // and logs the gap under its object's name.
    idle.reset();
    auto& station = Place<Garage::DriverArea::ModelDriverArea>("Driver Desk");
    EXPECT_TRUE(log.Contains("Driver Desk: no Core.IdleGame.IIdleGame is registered"));
    // Enough for either purchase, so the unchanged purse is due to the missing model and not to
    // the price.
    SetCoins(100);
    station.TriggerUpgrade.SetValue(PlayerEnters());
    station.Signal(std::string("hire"));
    EXPECT_FALSE(station.WindowUpgradeVisible.Value());
    EXPECT_FALSE(station.TriggerUpgradeVisible.Value());
    EXPECT_EQ(Coins(), 100);
}

}  // namespace
}  // namespace garage_tests
