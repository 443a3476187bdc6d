/*
 * Drives the idle panel's prefab with the real staff economy and balance on a manual clock,
 * checking its offers, purchases and pile of cash. Refresh turns the economy's state into the
 * panel's flags and texts; Show starts a loop that refreshes at opening and every two seconds
 * until the panel closes. The collect, driver, dispatcher and cashier signals act on the economy
 * and refresh at once. Tests set staff and coins first and then advance the clock, because the
 * pile follows elapsed time while the label keeps its latest reading. The last two tests go
 * through taps on the screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GarageUiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "garage/ui/ModelIdleGameUI.h"

namespace garage_ui_testing {
namespace {

using Garage::UI::IIdleGameUI;
using Garage::UI::ModelIdleGameUI;

// Some checks stand only 0.05 seconds past a two-second refresh; steps of a sixtieth of a second
// are fine enough to land between the two.
constexpr double kFrame = 1.0 / 60.0;

// The shipped idle panel, alive and past its binders' first frame.
class GarageIdlePanelTest : public GarageUiTest {
protected:
    GarageIdlePanelTest() {
        EXPECT_NE(w.world.Instantiate("ui_idle"), nullptr);
        w.Frame();
        panel = &w.Get<ModelIdleGameUI>("IdlePanel");
    }

    // Drivers (1 coin a second each) and dispatchers (0.5), with the pile starting empty now.
    void Staff(int32_t drivers, int32_t dispatchers) {
        idle->Driver().Count().SetValue(drivers);
        idle->Dispatcher().Count().SetValue(dispatchers);
        idle->Cashier().LastCash().SetValue(0);
        // Pending cash is counted from LastTicks, so moving it to the present drops whatever the
        // time before this call would have earned.
        idle->Cashier().LastTicks().SetValue(w.world.GetTime().LocalTicks());
    }
    std::string Text(std::string_view path) { return w.Get<engine::Label>(path).text; }
    bool Active(std::string_view path) { return w.Object(path).IsActiveSelf(); }

    static constexpr const char* kPanel = "IdlePanel/View/Window/Panel";
    ModelIdleGameUI* panel = nullptr;
};

TEST_F(GarageIdlePanelTest, RegistersItselfClosedWithNothingOffered) {
    EXPECT_EQ(ObservableService<IIdleGameUI>::Instance(), panel);
    EXPECT_FALSE(panel->Visible.Value());
    EXPECT_EQ(panel->_ez, nullptr);
    // Nothing has opened the panel or called Refresh yet, so the flags and texts still hold their
    // starting values.
    for (auto* flag : {&panel->CollectVisible, &panel->UpgradeDriverVisible, &panel->UpgradeDispatcherVisible,
                       &panel->UpgradeCashierVisible})
        EXPECT_FALSE(flag->Value());
    for (auto* text :
         {&panel->LabelContent, &panel->UpgradeDriver, &panel->UpgradeDispatcher, &panel->UpgradeCashier})
        EXPECT_EQ(text->Value(), "");
    w.RunFor(0.4);
    EXPECT_FALSE(w.Get<engine::Canvas>("IdlePanel/View").IsEnabled());
}

TEST_F(GarageIdlePanelTest, EachOfferReadsItsPriceFreeOrHiddenWithItsTextKept) {
    struct Case {
        const char* offer;
        int32_t cost;
        bool visible;
        const char* text;
    };
    // The order of the rows matters, because all of them run on one panel. A negative cost hides
    // the offer but leaves its text alone, so such a row expects the text of the row before it:
    // driver at -1 still reads 250 coins.
    const Case cases[] = {
        {"driver", 0, true, "Hire driver for free"},
        {"driver", 250, true, "Hire driver for 250 coins"},
        {"driver", -1, false, "Hire driver for 250 coins"},
        {"dispatcher", 0, true, "Hire dispatcher for free"},
        {"dispatcher", 70, true, "Hire dispatcher for 70 coins"},
        {"dispatcher", -5, false, "Hire dispatcher for 70 coins"},
        {"cashier", 0, true, "Upgrade cashier for free"},
        {"cashier", 1000000, true, "Upgrade cashier for 1000000 coins"},
        {"cashier", -1, false, "Upgrade cashier for 1000000 coins"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh level and changes one price in record 0, the record in use
        // while a station is at level 0.
        auto entry = TestLevel();
        const std::string offer = c.offer;
        if (offer == "driver") entry.driverLevels[0].hireCost = c.cost;
        if (offer == "dispatcher") entry.dispatcherLevels[0].hireCost = c.cost;
        if (offer == "cashier") entry.cashierLevels[0].upgradeCost = c.cost;
        Init(entry);
        panel->Refresh();
        // These are copies, so they have to be taken after Refresh to hold the new values.
        const auto visible = offer == "driver"       ? panel->UpgradeDriverVisible
                             : offer == "dispatcher" ? panel->UpgradeDispatcherVisible
                                                     : panel->UpgradeCashierVisible;
        const auto text = offer == "driver"       ? panel->UpgradeDriver
                          : offer == "dispatcher" ? panel->UpgradeDispatcher
                                                  : panel->UpgradeCashier;
        EXPECT_EQ(visible.Value(), c.visible) << c.offer << " " << c.cost;
        EXPECT_EQ(text.Value(), c.text) << c.offer << " " << c.cost;
    }
}

TEST_F(GarageIdlePanelTest, AStationPastTheEndOfItsTableOffersNothing) {
    // This first refresh writes the text for 30 coins that the second one has to leave in place.
    panel->Refresh();
    ASSERT_TRUE(panel->UpgradeDriverVisible.Value());
    // The driver table has two records, so level 7 lies past its end, and the cashier's -1 lies
    // before its start. Both count as having no record.
    idle->Driver().Level().SetValue(7);
    idle->Cashier().Level().SetValue(-1);
    panel->Refresh();
    EXPECT_FALSE(panel->UpgradeDriverVisible.Value());
    EXPECT_EQ(panel->UpgradeDriver.Value(), "Hire driver for 30 coins");
    EXPECT_FALSE(panel->UpgradeCashierVisible.Value());
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 0 coins") << "no record: no room for cash";
}

TEST_F(GarageIdlePanelTest, WithNothingPendingTheCollectButtonHidesButItsLabelIsSet) {
    panel->Refresh();
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 0 coins");
    EXPECT_FALSE(panel->CollectVisible.Value());
}

TEST_F(GarageIdlePanelTest, WhileOpenThePendingCashGrowsEveryTwoSecondsAndStopsWhenClosed) {
    Staff(2, 2);  // 2 × 1.0 + 2 × 0.5: three coins a second
    panel->Show();
    EXPECT_TRUE(panel->Visible.Value());
    w.Frame(kFrame);
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 0 coins") << "refreshed at once";

    // Together with the first frame this reaches about 1.92 seconds, just short of the next
    // refresh. The 0.2 seconds after it cross the two-second mark, where 3 coins a second make 6.
    w.RunFor(1.9, kFrame);
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 0 coins") << "not before two seconds";
    w.RunFor(0.2, kFrame);
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 6 coins");
    EXPECT_TRUE(panel->CollectVisible.Value());
    w.RunFor(2.0, kFrame);
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 12 coins");

    panel->Signal(std::string("close"));
    EXPECT_FALSE(panel->Visible.Value());
    EXPECT_EQ(panel->_ez, nullptr);
    w.RunFor(6.0, kFrame);
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 12 coins") << "a closed panel reads nothing";
    // The model goes on earning while the panel is closed: about 10.1 seconds at 3 coins a second
    // give 30 whole coins, although the label still says 12.
    EXPECT_EQ(idle->Cashier().PendingCash(), 30);
}

TEST_F(GarageIdlePanelTest, ThePileStopsAtTheCashiersCapacity) {
    Staff(5, 0);
    panel->Show();
    // Five drivers would earn 432000 coins in a day, but the cashier's first record holds 500. The
    // jump comes before the first frame, so the refresh at opening already sees the full pile.
    w.clock.JumpWallClock(24 * 3600.0);
    w.Frame(kFrame);
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 500 coins");
}

TEST_F(GarageIdlePanelTest, OpeningAnOpenPanelKeepsOneRefreshLoop) {
    int refreshes = 0;
    // With nobody hired, both refreshes write the same text, so the count relies on listeners
    // being told even when the value is unchanged. A second loop would push it past two.
    panel->LabelContent.Listeners().Add([&](const std::string&) { ++refreshes; });
    panel->Show();
    panel->Show();
    w.RunFor(2.05, kFrame);
    EXPECT_EQ(refreshes, 2) << "once at opening, once two seconds later";
    panel->Hide();
    panel->Hide();
    // Four seconds would bring two more refreshes if the loop had outlived the first Hide.
    w.RunFor(4.0, kFrame);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(GarageIdlePanelTest, CollectMovesThePileIntoTheBalanceAndRefreshesAtOnce) {
    Staff(2, 0);
    panel->Show();
    w.RunFor(2.05, kFrame);
    ASSERT_EQ(panel->LabelContent.Value(), "Collect 4 coins");
    // Starting from 10 coins shows that collecting adds to the balance instead of replacing it: 10
    // + 4 = 14. No frame runs before the checks, so the signal itself has to refresh the label.
    SetCoins(10);
    panel->Signal(std::string("collect"));
    EXPECT_EQ(Coins(), 14);
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 0 coins");
    EXPECT_FALSE(panel->CollectVisible.Value());
}

// Each button does what it says: "Hire driver" hires one more driver at the hire price (and
// hides once the level's drivers are all hired), "Upgrade cashier" upgrades the cashier.
TEST_F(GarageIdlePanelTest, TheStaffButtonsHireAWorkerAndTheCashierButtonUpgrades) {
    // The two functions read the live models each time they are called, so one row can be checked
    // after every purchase. Room is the count limit for drivers and dispatchers, and 1 for the
    // cashier, whose second record has no further upgrade.
    struct Case {
        const char* signal;
        int32_t price;
        int32_t room;  // purchases before the offer is gone
        std::function<int32_t()> bought;
        std::function<bool()> visible;
    };
    const Case cases[] = {
        {"driver", 30, 5, [&] { return idle->Driver().Count().Value(); },
         [&] { return panel->UpgradeDriverVisible.Value(); }},
        {"dispatcher", 20, 2, [&] { return idle->Dispatcher().Count().Value(); },
         [&] { return panel->UpgradeDispatcherVisible.Value(); }},
        {"cashier", 40, 1, [&] { return idle->Cashier().Level().Value(); },
         [&] { return panel->UpgradeCashierVisible.Value(); }},
    };
    for (const Case& c : cases) {
        for (int32_t i = 1; i <= c.room; ++i) {
            panel->Refresh();
            ASSERT_TRUE(c.visible()) << c.signal << " " << i;
            // Five coins more than the price make a wrong charge visible, since only the right
            // price leaves exactly 5. Resetting the balance each round keeps the purchases
            // independent of one another.
            SetCoins(c.price + 5);
            panel->Signal(std::string(c.signal));
            EXPECT_EQ(Coins(), 5) << c.signal << " pays its own price";
            // Counts and the cashier's level all start at 0, so after purchase i the reading
            // equals i.
            EXPECT_EQ(c.bought(), i) << c.signal;
        }
        EXPECT_FALSE(c.visible()) << c.signal << ": nothing more on offer, at once";
    }
    EXPECT_EQ(idle->Driver().Level().Value(), 0) << "the driver button hires; it upgrades nobody";
    EXPECT_EQ(idle->Dispatcher().Level().Value(), 0);
}

TEST_F(GarageIdlePanelTest, AFailedPurchaseChangesNothingAndTheModelSaysWhy) {
    SetCoins(10);
    panel->Refresh();
    // Clearing the log here means that the single error counted below comes from this attempt to
    // pay 30 coins with 10.
    log.Clear();
    panel->Signal(std::string("driver"));
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(idle->Driver().Count().Value(), 0);
    EXPECT_TRUE(panel->UpgradeDriverVisible.Value());
    EXPECT_EQ(panel->UpgradeDriver.Value(), "Hire driver for 30 coins");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Insufficient funds"), 1);
}

TEST_F(GarageIdlePanelTest, OtherSignalsDoNothingNotEvenARefresh) {
    Staff(2, 0);
    panel->Refresh();
    w.RunFor(3.0, kFrame);
    // With 1000 coins a hire would be affordable, so an unchanged balance cannot be put down to a
    // lack of money. The keys include one that differs from a real signal only by its capital
    // letter.
    SetCoins(1000);
    for (const char* key : {"upgrade", "hire", "Driver", "", "open"}) panel->Signal(std::string(key));
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(idle->Driver().Level().Value(), 0);
    // Two drivers have earned 6 coins in three seconds, so any refresh would have changed this
    // text.
    EXPECT_EQ(panel->LabelContent.Value(), "Collect 0 coins") << "still the old reading";
    EXPECT_FALSE(panel->Visible.Value());
}

TEST_F(GarageIdlePanelTest, WithNoStaffEconomyTheButtonsAreDroppedWithTheRegistrysWarning) {
    ObservableService<Core::IdleGame::IIdleGame>::Release(idle.get());
    panel->Show();
    w.Frame(kFrame);
    panel->Signal(std::string("collect"));
    // The refresh at opening and the collect signal each look for the economy. The check is a
    // lower bound, so further lookups do not fail it.
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "No ObservableService<Core.IdleGame.IIdleGame>"), 2);
    EXPECT_EQ(panel->LabelContent.Value(), "");
}

TEST_F(GarageIdlePanelTest, ThePanelsButtonsWorkThroughTheScreen) {
    Staff(3, 0);
    SetCoins(300);
    panel->Show();
    w.RunFor(2.05, kFrame);
    EXPECT_TRUE(w.Get<engine::Canvas>("IdlePanel/View").IsEnabled());
    EXPECT_EQ(Text(std::string(kPanel) + "/Driver/Button/Caption"), "Hire driver for 30 coins");
    // The button's caption puts the cash sprite in front of the model's text, while the
    // placeholder shown for an empty pile uses the text alone.
    EXPECT_EQ(Text(std::string(kPanel) + "/Collect/Button/Caption"), "<sprite name=cash> Collect 6 coins");
    EXPECT_FALSE(Active(std::string(kPanel) + "/Collect/Empty"));

    Tap(std::string(kPanel) + "/Collect/Button");
    EXPECT_EQ(Coins(), 306);
    EXPECT_FALSE(Active(std::string(kPanel) + "/Collect/Button"));
    EXPECT_TRUE(Active(std::string(kPanel) + "/Collect/Empty"));
    EXPECT_EQ(Text(std::string(kPanel) + "/Collect/Empty/Caption"), "Collect 0 coins");

    // Three drivers are already hired and the limit is five, so two taps use up the offer. The
    // first takes the balance from 306 to 276; the second swaps the button for its placeholder.
    Tap(std::string(kPanel) + "/Driver/Button");
    EXPECT_EQ(Coins(), 276);
    EXPECT_EQ(idle->Driver().Count().Value(), 4);
    Tap(std::string(kPanel) + "/Driver/Button");
    EXPECT_EQ(idle->Driver().Count().Value(), 5);
    EXPECT_FALSE(Active(std::string(kPanel) + "/Driver/Button"));
    EXPECT_TRUE(Active(std::string(kPanel) + "/Driver/Done"));

    Tap(std::string(kPanel) + "/Close");
    EXPECT_FALSE(panel->Visible.Value());
    w.RunFor(0.4, kFrame);
    EXPECT_FALSE(w.Get<engine::Canvas>("IdlePanel/View").IsEnabled());
}

TEST_F(GarageIdlePanelTest, ATapOnTheDimmedSceneClosesThePanelAndATapOnItsBodyDoesNot) {
    panel->Show();
    w.RunFor(0.4, kFrame);
    Tap(std::string(kPanel) + "/Title");
    EXPECT_TRUE(panel->Visible.Value());
    // This point lies below the panel's body, on the dimmed scene. No control is there to look up
    // by path, so the press and release are sent by hand.
    w.Pointer(engine::PointerPhase::Down, {360, 60});
    w.Frame(kFrame);
    w.Pointer(engine::PointerPhase::Up, {360, 60});
    w.Frame(kFrame);
    EXPECT_FALSE(panel->Visible.Value());
}

}  // namespace
}  // namespace garage_ui_testing
