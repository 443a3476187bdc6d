/*
 * Exercises the parking sign, which sells the next parking level through a zone or the "upgrade"
 * signal. The sign updates its price and zone inside the same call, so no test here runs a frame
 * after a purchase. It has no rewarded offer, unlike the staff desks and the cashier.
 */
#include <string>

#include "economy/garage/ModelParking.h"
#include "garage/areas/ModelParkingArea.h"
#include "tests/garage/AreaFixture.h"

namespace garage_tests {
namespace {

using Garage::ParkingArea::ModelParkingArea;

// Two parking records: the next level costs 40, the second is the top.
class ParkingAreaTest : public AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        area = &Place<ModelParkingArea>("Parking Sign");
    }
    int32_t ParkingLevel() const { return garage->Parking().Level().Value(); }

    ModelParkingArea* area = nullptr;
};

TEST_F(ParkingAreaTest, ThePlayerBuysTheNextLevelByStepping) {
    EXPECT_TRUE(area->TriggerUpgradeVisible.Value());
    EXPECT_EQ(area->UpgradeCost.Value(), "40");

    // 50 less the price of 40 leaves 10. The second record is the top, so the zone goes and the
    // price reads "-1".
    SetCoins(50);
    area->TriggerUpgrade.SetValue(PlayerEnters());
    EXPECT_EQ(ParkingLevel(), 1);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Rating(), 5);
    ASSERT_EQ(animation.flights.size(), 1u);
    EXPECT_EQ(animation.flights[0].kind, "Object1");
    EXPECT_EQ(animation.flights[0].from, &player.GetTransform());
    EXPECT_EQ(animation.flights[0].to, &desk.GetTransform());
    EXPECT_EQ(animation.flights[0].amount, 40);
    EXPECT_FALSE(area->TriggerUpgradeVisible.Value());
    EXPECT_EQ(area->UpgradeCost.Value(), "-1");
}

TEST_F(ParkingAreaTest, AFailedPurchaseAndOtherBodiesChangeNothing) {
    SetCoins(30);
    area->TriggerUpgrade.SetValue(PlayerEnters());
    // Leaving must not try the purchase again, hence exactly one "Insufficient funds" in the log.
    area->TriggerUpgrade.SetValue(Garage::TriggerGarageInfo());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Insufficient funds"), 1);
    // Now the level is affordable, so only the identity of the body stops the sale.
    SetCoins(100);
    area->TriggerUpgrade.SetValue(StrangerEnters());
    EXPECT_EQ(ParkingLevel(), 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(animation.flights.empty());
    EXPECT_TRUE(area->TriggerUpgradeVisible.Value());
}

TEST_F(ParkingAreaTest, TheUpgradeSignalBuysAndOthersAreIgnored) {
    SetCoins(100);
    area->Signal(std::string("hire"));
    area->Signal(std::string("rewarded_upgrade"));
    EXPECT_EQ(ParkingLevel(), 0);
    EXPECT_TRUE(ads.rewarded.empty());
    EXPECT_TRUE(log.Contains("unknown command \"hire\" (it takes: upgrade)"));
    area->Signal(std::string("upgrade"));
    EXPECT_EQ(ParkingLevel(), 1);
    EXPECT_FALSE(area->TriggerUpgradeVisible.Value());
    // A second upgrade at the top is refused without payment: 100 - 40 stays 60.
    area->Signal(std::string("upgrade"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Parking costs are null"), 1);
    EXPECT_EQ(Coins(), 60);
}

TEST_F(ParkingAreaTest, AGarageModelThatIsGoneLeavesTheSignInert) {
    // The sign came alive while the garage existed, so it has to notice the loss at the time of
    // use.
    garage.reset();
    SetCoins(100);
    area->TriggerUpgrade.SetValue(PlayerEnters());
    area->Signal(std::string("upgrade"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(animation.flights.empty());
}

}  // namespace
}  // namespace garage_tests
