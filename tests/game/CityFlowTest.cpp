/*
 * Runs the game's state flow around interruptions of a city drive: the garage dialog and the
 * recharge offer. Each test starts a drive, sends the signal that a zone, button or car would
 * send, and checks the state entered along with its effects on the test doubles for ads, player,
 * picks and offer. Signals take effect within the call that sends them, so a state can be checked
 * on the next line; only the garage load needs time to run.
 */
#include "core/interfaces/IPopup.h"
#include "game/states/SGameCityRechargeOffer.h"
#include "game/states/SGameGarageDialog.h"
#include "game/states/SGameGarageLoad.h"
#include "tests/game/FlowFixture.h"

namespace game_tests {
namespace {

using namespace Core::Game;
using City::RechargeOffer::RechargeOfferCallback;

TEST_F(FlowTest, TheGarageZoneOpensTheDialogWithItsTextsAndTheNativeAdvert) {
    StartDriving(1);
    // A zone with another name must leave the drive alone, which shows that the name decides and
    // not just the signal.
    game.Send(City::SignalTriggerZone{"parking"});
    EXPECT_TRUE(game.In<SGameCityPlay>());
    game.Send(City::SignalTriggerZone{"garage"});
    ASSERT_TRUE(game.In<SGameGarageDialog>());
    const auto& popup = *game.Find<Core::UI::ModelPopup>();
    EXPECT_TRUE(popup.Visible.Value());
    EXPECT_EQ(popup.LabelTitle.Value(), "");
    EXPECT_EQ(popup.LabelMessage.Value(), "车库");
    EXPECT_EQ(popup.LabelYes.Value(), "进入");
    EXPECT_FALSE(popup.LabelNoVisible.Value());
    EXPECT_TRUE(game.Find<TestAds>()->nativeAd);
    EXPECT_FALSE(game.Find<TestCityUI>()->visible);
}

TEST_F(FlowTest, AcceptingTheDialogGoesIntoTheGarage) {
    StartDriving(1);
    auto* picks = game.Find<TestPickSystem>();
    const int initsBefore = picks->inits;
    game.Send(City::SignalTriggerZone{"garage"});
    game.Find<Core::UI::ModelPopup>()->Signal(std::string("accept"));  // the popup's own button
    EXPECT_TRUE(game.In<SGameGarageLoad>());
    EXPECT_EQ(picks->inits, initsBefore + 2);  // the dialog's and the garage load's
    EXPECT_FALSE(game.Find<Core::UI::ModelPopup>()->Visible.Value());
    EXPECT_FALSE(game.Find<TestAds>()->nativeAd);
    // The garage load state ends by itself, within these 0.35 s at most.
    game.Run(0.35);
    EXPECT_TRUE(game.In<SGameGaragePlay>());
}

TEST_F(FlowTest, DecliningTheDialogPaysTheRepairCostWhenItCanAndRespawnsEitherWay) {
    const struct {
        int32_t coins;
        // The cost is paid in full or not at all: 25 - 10 = 15 and 10 - 10 = 0, while 9 is one
        // short and stays 9.
        int32_t after;
    } cases[] = {{25, 15}, {10, 0}, {9, 9}, {0, 0}};  // level 1 repairs cost 10
    StartDriving(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        auto* player = game.Find<TestCityPlayer>();
        const int respawns = player->respawns;
        const int32_t rides = game.Game().TotalRideCount().Value();
        // One drive serves all the cases, so each begins by setting its own fuel and coins and
        // reading the counters afresh; the checks below are on differences.
        game.Garage().Gas().SetValue(1.0f);
        game.Balance().Observable().SetValue(c.coins);
        game.Send(City::SignalTriggerZone{"garage"});
        game.Send(Core::UI::PopupResponse::Decline);
        EXPECT_TRUE(game.In<SGameCityPlay>());
        EXPECT_EQ(Coins(), c.after);
        EXPECT_EQ(player->respawns, respawns + 1);
        EXPECT_EQ(game.Game().TotalRideCount().Value(), rides + 1);
        EXPECT_FLOAT_EQ(game.Garage().GasProgress().Value(), 1.0f);
    }
}

TEST_F(FlowTest, AnEmptyTankOrABrokenCarOpensTheRechargeOfferWithItsMessage) {
    const struct {
        const char* signal;
        const char* message;
    } cases[] = {{"gas_empty", "燃料耗尽"}, {"car_broken", "汽车损坏"}};
    StartDriving(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        game.Send(std::string(c.signal));
        ASSERT_TRUE(game.In<SGameCityRechargeOffer>());
        auto* offer = game.Find<TestRechargeOffer>();
        EXPECT_TRUE(offer->visible);
        // The double keeps all the offers of this drive, so the last one belongs to the current
        // case.
        EXPECT_EQ(offer->offers.back().message, c.message);
        EXPECT_EQ(offer->offers.back().cost, 10);
        EXPECT_TRUE(game.Find<TestAds>()->nativeAd);
        offer->Answer(RechargeOfferCallback::Accept);
        EXPECT_TRUE(game.In<SGameCityPlay>());
        EXPECT_FALSE(offer->visible);
        EXPECT_FALSE(game.Find<TestAds>()->nativeAd);
    }
}

TEST_F(FlowTest, TheCarsOwnFuelRunningOutReachesTheOfferAndTheSecondTroubleIsDropped) {
    StartDriving(1);
    auto* ads = game.Find<TestAds>();
    const int interstitials = ads->interstitials;
    // Nothing is sent here: writing the fuel value must open the offer by itself.
    game.Garage().Gas().SetValue(0.0f);  // as the car's physics step writes it
    ASSERT_TRUE(game.In<SGameCityRechargeOffer>());
    game.Garage().Gear().SetValue(-1.0f);
    // The car may go on writing values while the offer is open. Neither the gear nor fuel below
    // zero may add a second offer or a second interstitial.
    game.Garage().Gas().SetValue(-0.001f);
    auto* offer = game.Find<TestRechargeOffer>();
    ASSERT_EQ(offer->offers.size(), 1u);
    EXPECT_EQ(offer->offers[0].message, "燃料耗尽");
    EXPECT_EQ(ads->interstitials, interstitials + 1);
}

TEST_F(FlowTest, AcceptingTheOfferDrivesOnWithoutARespawnAndDismissingItEndsTheDrive) {
    StartDriving(1);
    auto* player = game.Find<TestCityPlayer>();
    auto* picks = game.Find<TestPickSystem>();
    const int respawns = player->respawns;
    game.Send(std::string("car_broken"));
    game.Find<TestRechargeOffer>()->Answer(RechargeOfferCallback::Accept);
    EXPECT_TRUE(game.In<SGameCityPlay>());
    // Unlike declining the garage dialog, accepting the offer leaves the car where it stands.
    EXPECT_EQ(player->respawns, respawns);

    // Read again after the first offer, so that only what the dismissal path adds is counted: the
    // offer's own init and the garage load's.
    const int inits = picks->inits;
    game.Send(std::string("gas_empty"));
    game.Find<TestRechargeOffer>()->Answer(RechargeOfferCallback::Dismiss);
    EXPECT_TRUE(game.In<SGameGarageLoad>());
    EXPECT_EQ(picks->inits, inits + 2);
    game.Run(0.35);
    EXPECT_TRUE(game.In<SGameGaragePlay>());
}

TEST_F(FlowTest, ALateAnswerToAClosedOfferChangesNothing) {
    StartDriving(1);
    game.Send(std::string("gas_empty"));
    auto* offer = game.Find<TestRechargeOffer>();
    offer->Answer(RechargeOfferCallback::Accept);
    ASSERT_TRUE(game.In<SGameCityPlay>());
    // The double can still answer after its offer has closed. A Dismiss that got through would end
    // the drive and load the garage, so staying in play shows it was dropped.
    offer->Answer(RechargeOfferCallback::Dismiss);  // the state that asked is gone
    EXPECT_TRUE(game.In<SGameCityPlay>());
}

TEST_F(FlowTest, ARepairCostLeftAtItsDefaultIsTen) {
    // Built without a level file, so the checks see the defaults in the struct itself; the cost of
    // 10 is also what the repair tests above count on.
    Core::LevelLoader::LevelEntry fresh;
    EXPECT_EQ(fresh.repairCost, 10);
    EXPECT_EQ(fresh.rideTarget, 100);
    EXPECT_FLOAT_EQ(fresh.ratingTarget, 100.0f);
}

}  // namespace
}  // namespace game_tests
