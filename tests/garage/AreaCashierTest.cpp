/*
 * Exercises the cashier desk against the economy model on a manual clock. The tests set coins and
 * staff, move time with Frame, and act as the player by writing an entry into the withdraw or
 * deposit observable, or by sending a signal. The desk handles these inside the call, so coins,
 * levels, windows and flights are checked straight away, while price and balance labels are read
 * after another frame. Two drivers earn 2 × 2.0 = 4 coins a second, which is where the expected
 * piles come from.
 */
#include <string>

#include "garage/areas/AreaTexts.h"
#include "garage/areas/ModelCashierArea.h"
#include "tests/garage/AreaFixture.h"

namespace garage_tests {
namespace {

using Garage::CashierArea::ModelCashierArea;

// The first cashier record: next level 50 coins, 100 held at most. Staff income is set up by
// hiring: two drivers at 2.0 coins a second each.
class CashierAreaTest : public AreaTest {
protected:
    // The base SetUp has to run first: it registers the fake animation service and tags the player
    // before the desk comes alive in Place.
    void SetUp() override {
        AreaTest::SetUp();
        area = &Place<ModelCashierArea>("Cashier");
    }

    // Two hires at 10 coins each use up the 20. The purse is then set to 0, so whatever a test
    // finds in it later came from the pile.
    void HireTwoDrivers() {
        SetCoins(20);
        ASSERT_TRUE(idle->Driver().Hire());
        ASSERT_TRUE(idle->Driver().Hire());
        SetCoins(0);
    }

    // Points at a component on a scene object of `world`; the fixture does not own it.
    ModelCashierArea* area = nullptr;
};

TEST_F(CashierAreaTest, TheFirstFrameShowsTheDeskAndTheEmptyPile) {
    EXPECT_TRUE(area->Visible.Value());
    EXPECT_EQ(area->MoneyBalance.Value(), "0 / 100");
    EXPECT_EQ(area->UpgradeCost.Value(), "50");
    EXPECT_TRUE(area->TriggerDepositVisible.Value());
    EXPECT_TRUE(area->UpgradeCostSign.Value());
    EXPECT_FALSE(area->BtnCollectVisible.Value());
    EXPECT_EQ(area->CollectLabel.Value(), Garage::Areas::CollectLabelText(0));
}

// The pile is shown anew every frame, in the form "{pending} / {capacity}", and stops at the cap.
TEST_F(CashierAreaTest, ThePileOverItsCapacityFollowsTheClockEveryFrame) {
    // The larger cap leaves room to see the pile grow first: 10 s × 4 is 40, while an hour would
    // bring 14400 and is cut to 500.
    level.cashierLevels[0].capacity = 500;
    idle->Init(level);
    HireTwoDrivers();
    Frame(10.0);
    EXPECT_EQ(area->MoneyBalance.Value(), "40 / 500");
    Frame(3600.0);
    EXPECT_EQ(area->MoneyBalance.Value(), "500 / 500");

    area->WithdrawTrigger.SetValue(PlayerEnters());
    EXPECT_EQ(Coins(), 500);
    // A frame of zero length refreshes the label without earning anything, so it reads exactly 0.
    Frame(0.0);
    EXPECT_EQ(area->MoneyBalance.Value(), "0 / 500");
}

TEST_F(CashierAreaTest, WithdrawZoneCollectsThePileAndFliesItFromTheDeskToThePlayer) {
    HireTwoDrivers();
    Frame(10.0);
    area->WithdrawTrigger.SetValue(PlayerEnters());

    EXPECT_EQ(Coins(), 40);
    // Collecting clears the stored cash and moves the time origin to now, so the same seconds are
    // not paid twice.
    EXPECT_EQ(idle->Cashier().LastCash().Value(), 0);
    EXPECT_EQ(idle->Cashier().LastTicks().Value(), clock.LocalTicks());
    ASSERT_EQ(animation.flights.size(), 1u);
    EXPECT_EQ(animation.flights[0].kind, "Withdraw");
    EXPECT_EQ(animation.flights[0].from, &desk.GetTransform());
    EXPECT_EQ(animation.flights[0].to, &player.GetTransform());
    EXPECT_EQ(animation.flights[0].amount, 40);

    // Leaving the zone does nothing; entering again collects again, with no confirmation.
    area->WithdrawTrigger.SetValue(Garage::TriggerGarageInfo());
    // Five more seconds at 4 coins make 20, which takes the purse from 40 to 60.
    Frame(5.0);
    area->WithdrawTrigger.SetValue(PlayerEnters());
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(animation.flights.size(), 2u);
}

TEST_F(CashierAreaTest, AnEmptyPileIsStillCollectedButNothingFlies) {
    // Puts the origin far from the current clock, so the move made by collecting can be seen. With
    // no staff hired the pile is empty whatever time has passed.
    idle->Cashier().LastTicks().SetValue(0);
    area->WithdrawTrigger.SetValue(PlayerEnters());
    EXPECT_EQ(idle->Cashier().LastTicks().Value(), clock.LocalTicks()) << "the origin moves to now";
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(animation.flights.empty());
}

TEST_F(CashierAreaTest, OnlyThePlayerCollects) {
    HireTwoDrivers();
    Frame(10.0);
    area->WithdrawTrigger.SetValue(StrangerEnters());
    EXPECT_EQ(Coins(), 0);
    // The cash is still pending, not lost: a refused entry leaves the pile as it was.
    EXPECT_EQ(idle->Cashier().PendingCash(), 40);
    EXPECT_TRUE(animation.flights.empty());
}

TEST_F(CashierAreaTest, DepositZoneWithEnoughCoinsUpgradesAndFliesThePrice) {
    // 70 coins cover the price of 50 and leave 20. The flight carries the 50 that was paid, not
    // the 80 of the next level.
    SetCoins(70);
    area->DepositTrigger.SetValue(PlayerEnters());
    EXPECT_EQ(idle->Cashier().Level().Value(), 1);
    EXPECT_EQ(Coins(), 20);
    ASSERT_EQ(animation.flights.size(), 1u);
    EXPECT_EQ(animation.flights[0].kind, "Deposit");
    EXPECT_EQ(animation.flights[0].from, &player.GetTransform());
    EXPECT_EQ(animation.flights[0].to, &desk.GetTransform());
    EXPECT_EQ(animation.flights[0].amount, 50);
    EXPECT_FALSE(area->WindowUpgradeVisible.Value());
    // The cashier's labels are redrawn by the frame, so the new record's price and capacity are
    // read only after it.
    Frame();
    EXPECT_EQ(area->UpgradeCost.Value(), "80");
    EXPECT_EQ(area->MoneyBalance.Value(), "0 / 300");
}

TEST_F(CashierAreaTest, TooFewCoinsOpensTheRewardedOfferUntilThePlayerLeaves) {
    SetCoins(10);
    area->DepositTrigger.SetValue(PlayerEnters());
    EXPECT_TRUE(area->WindowUpgradeVisible.Value());
    EXPECT_EQ(idle->Cashier().Level().Value(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Insufficient funds"), 1);

    // The cashier has no dismiss: the window stays while the player stands in the zone.
    area->Signal(std::string("rewarded_dismiss"));
    EXPECT_TRUE(area->WindowUpgradeVisible.Value());

    area->Signal(std::string("rewarded_upgrade"));
    ASSERT_EQ(ads.rewarded.size(), 1u);
    // The level rises when the advert pays out. The purse stays at 10, since a rewarded upgrade
    // takes no coins.
    ads.Reward();
    EXPECT_EQ(idle->Cashier().Level().Value(), 1);
    EXPECT_EQ(Coins(), 10);
    Frame();
    EXPECT_EQ(area->UpgradeCost.Value(), "80") << "the cashier's labels follow every frame";

    area->DepositTrigger.SetValue(StrangerEnters());
    EXPECT_FALSE(area->WindowUpgradeVisible.Value()) << "another body closes it like leaving";
}

TEST_F(CashierAreaTest, AtTheTopLevelTheUpgradeIsRefusedAndItsPriceHidden) {
    // Three records make level 2 the last one. The cost label then reads "-1", and an upgrade
    // signal is refused by the model with an error.
    idle->Cashier().Level().SetValue(2);
    Frame();
    EXPECT_FALSE(area->TriggerDepositVisible.Value());
    EXPECT_FALSE(area->UpgradeCostSign.Value());
    EXPECT_EQ(area->UpgradeCost.Value(), "-1");
    area->Signal(std::string("upgrade"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Cashier costs are null"), 1);
    EXPECT_EQ(idle->Cashier().Level().Value(), 2);
}

// A level priced 0 shows neither zone nor price, although the cashier would take the upgrade.
TEST_F(CashierAreaTest, AFreeLevelShowsNoUpgradeZone) {
    // A price of 0 hides the zone just as the top level does, but the label tells them apart: "0"
    // here, "-1" there.
    level.cashierLevels[0].upgradeCost = 0;
    idle->Init(level);
    Frame();
    EXPECT_FALSE(area->TriggerDepositVisible.Value());
    EXPECT_FALSE(area->UpgradeCostSign.Value());
    EXPECT_EQ(area->UpgradeCost.Value(), "0");
}

TEST_F(CashierAreaTest, CollectSignalCollectsAndTheButtonFollowsThePile) {
    HireTwoDrivers();
    Frame(10.0);
    area->Signal(std::string("collect"));
    EXPECT_EQ(Coins(), 40);
    // No frame has run since the signal, so the collect label is refreshed while the signal is
    // handled.
    EXPECT_EQ(area->CollectLabel.Value(), "COLLECT <sprite name=cash> \n0");
    EXPECT_FALSE(area->BtnCollectVisible.Value());
    EXPECT_TRUE(animation.flights.empty()) << "the button collects without a flight";

    Frame(3.0);
    EXPECT_EQ(area->CollectLabel.Value(), "COLLECT <sprite name=cash> \n12");
    EXPECT_TRUE(area->BtnCollectVisible.Value());
}

// The collect button shows whenever there is cash, whoever collected last (the withdraw pad, the
// office panel) or if nobody ever did, and hides when the pile is emptied elsewhere.
TEST_F(CashierAreaTest, TheCollectButtonShowsWheneverThereIsCashToCollect) {
    HireTwoDrivers();
    Frame(10.0);
    EXPECT_TRUE(area->BtnCollectVisible.Value()) << "no collect signal was ever needed";
    EXPECT_EQ(area->CollectLabel.Value(), "COLLECT <sprite name=cash> \n40");
    // Empties the pile in the model without telling the desk, which has to notice by itself in the
    // zero-length frame that follows.
    idle->Cashier().Collect();  // from the office panel
    Frame(0.0);
    EXPECT_FALSE(area->BtnCollectVisible.Value());
    Frame(1.0);
    EXPECT_TRUE(area->BtnCollectVisible.Value());
}

TEST_F(CashierAreaTest, OtherSignalsAreIgnored) {
    // Enough coins for a hire, so an unchanged purse shows that the signals were ignored and not
    // merely unaffordable.
    SetCoins(100);
    area->Signal(std::string("hire"));
    area->Signal(std::string("rewarded_hire"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(idle->Cashier().Level().Value(), 0);
    EXPECT_TRUE(ads.rewarded.empty());
}

}  // namespace
}  // namespace garage_tests
