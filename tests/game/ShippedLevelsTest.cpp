#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "game/levels/LevelLibrary.h"
#include "support/LogCapture.h"
#include "support/ShippedCars.h"
#include "tests/game/GameFixture.h"

namespace game_tests {
namespace {

using Core::LevelLoader::LevelEntry;

// The game's own level list and cars, from the data folder the program ships.
class ShippedLevelsTest : public ::testing::Test {
protected:
    ShippedLevelsTest() : _installed(store), world(clock) {
        library = Core::LevelLoader::LevelLibrary::Load(world.Resources());
    }

    const std::vector<LevelEntry>& Levels() const { return library.Data().levels; }

    testing_support::LogCapture log;
    engine::MemoryPrefStore store;
    InstalledStore _installed;
    engine::ManualClock clock;
    engine::World world;
    Core::LevelLoader::LevelLibrary library;
};

template <typename Table>
void ExpectOnlyTheTopRecordRefuses(const Table& table, const std::string& what) {
    ASSERT_FALSE(table.empty()) << what << " is empty";
    for (std::size_t i = 0; i + 1 < table.size(); ++i)
        EXPECT_GE(table[i].upgradeCost, 0) << what << " record " << i << " cannot be left";
    EXPECT_LT(table.back().upgradeCost, 0) << what << ": the top record must refuse further upgrades";
}

// The rating a level can give without a single ride: every hire and upgrade it offers, and the
// cars that are new in it (cars bought before stay bought).
int32_t RatingOnOffer(const LevelEntry& level, const LevelEntry* before) {
    int32_t total = 0;
    auto staff = [&](const auto& table) {
        for (std::size_t i = 0; i + 1 < table.size(); ++i) total += table[i].upgradeRating;
        total += table.back().countLimit * table.back().hireRating;
    };
    staff(level.driverLevels);
    staff(level.dispatcherLevels);
    staff(level.mechanicLevels);
    for (std::size_t i = 1; i < level.cashierLevels.size(); ++i)
        total += level.cashierLevels[i].upgradeRating;
    for (std::size_t i = 0; i + 1 < level.parkingLevels.size(); ++i)
        total += level.parkingLevels[i].upgradeRating;
    for (const auto* car : level.vehicleData) {
        const bool old = before && std::find(before->vehicleData.begin(), before->vehicleData.end(), car) !=
                                       before->vehicleData.end();
        if (!old) total += car->purchaseRating;
    }
    return total;
}

TEST_F(ShippedLevelsTest, TheListHoldsTheTutorialAndAtLeastTenLevelsWithEightCarsOrMore) {
    ASSERT_GE(Levels().size(), 11u);
    EXPECT_FALSE(log.Contains("could not be loaded"));
    EXPECT_FALSE(log.Contains("is empty"));
    EXPECT_GE(testing_support::ShippedCarNames().size(), 8u);
}

// The car on a garage's exit stand, read from the level's garage template as the game places it.
std::string GoalCarOf(const std::string& garageTemplate) {
    std::ifstream file(std::filesystem::path(std::getenv("CABYARD_DATA")) / "prefabs" /
                       (garageTemplate + ".json"));
    const nlohmann::json prefab = nlohmann::json::parse(file, nullptr, false);
    for (const auto& child : prefab.value("children", nlohmann::json::array()))
        for (const auto& component : child.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "ModelGarageTarget") return component.value("data", "");
    return "";
}

// Every level after the tutorial asks for a car it has not asked for before, and none of its own
// stands sells it: a player never pays twice for one car.
TEST_F(ShippedLevelsTest, EveryLevelHasANewGoalCarThatNoStandOfItsGarageSells) {
    std::set<std::string> goals;
    for (std::size_t i = 1; i < Levels().size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const std::string goal = GoalCarOf(Levels()[i].garage.Name());
        ASSERT_FALSE(goal.empty()) << "no exit stand with a goal car";
        EXPECT_TRUE(goals.insert(goal).second) << goal << " was an earlier level's goal";
        for (const auto* car : Levels()[i].vehicleData) EXPECT_NE(car->name, goal) << "sold at a stand too";
    }
}

TEST_F(ShippedLevelsTest, EveryTableHasRecordsAndOnlyItsTopRecordRefusesUpgrades) {
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        const LevelEntry& level = Levels()[i];
        const std::string name = "level " + std::to_string(i);
        ExpectOnlyTheTopRecordRefuses(level.cashierLevels, name + " cashier");
        ExpectOnlyTheTopRecordRefuses(level.dispatcherLevels, name + " dispatchers");
        ExpectOnlyTheTopRecordRefuses(level.driverLevels, name + " drivers");
        ExpectOnlyTheTopRecordRefuses(level.mechanicLevels, name + " mechanics");
        ExpectOnlyTheTopRecordRefuses(level.parkingLevels, name + " parking");
        ASSERT_FALSE(level.vehicleData.empty()) << name << " has no cars";
        for (const auto* car : level.vehicleData) {
            ExpectOnlyTheTopRecordRefuses(car->gasLevels, car->name + " tank");
            ExpectOnlyTheTopRecordRefuses(car->gearLevels, car->name + " durability");
            for (const auto& step : car->gasLevels) EXPECT_GT(step.value, 0.0f) << car->name;
            for (const auto& step : car->gearLevels) EXPECT_GT(step.value, 0.0f) << car->name;
            EXPECT_TRUE(car->cityTemplate.IsSet()) << car->name;
            EXPECT_TRUE(car->garageTemplate.IsSet()) << car->name;
        }
        for (const auto& record : level.cashierLevels) EXPECT_GT(record.capacity, 0) << name;
    }
}

TEST_F(ShippedLevelsTest, EachLevelKeepsThePreviousLevelsCarsInPlaceSoTheSelectedCarStaysValid) {
    for (std::size_t i = 1; i < Levels().size(); ++i) {
        const auto& before = Levels()[i - 1].vehicleData;
        const auto& now = Levels()[i].vehicleData;
        ASSERT_GE(now.size(), before.size()) << "level " << i;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), now.begin())) << "level " << i;
    }
    EXPECT_LE(Levels()[0].vehicleData[0]->cost, 0) << "the tutorial's first car must be free";
}

TEST_F(ShippedLevelsTest, EachLevelIsRicherThanTheOneBefore) {
    for (std::size_t i = 1; i < Levels().size(); ++i) {
        const LevelEntry& before = Levels()[i - 1];
        const LevelEntry& now = Levels()[i];
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_GT(now.ratingTarget, before.ratingTarget);
        EXPECT_GE(now.rideTarget, before.rideTarget);  // rides are counted over the whole game
        EXPECT_GE(now.repairCost, before.repairCost);
        EXPECT_GE(now.driverLevels.size(), before.driverLevels.size());
        EXPECT_GE(now.dispatcherLevels.size(), before.dispatcherLevels.size());
        EXPECT_GE(now.mechanicLevels.size(), before.mechanicLevels.size());
        EXPECT_GE(now.cashierLevels.size(), before.cashierLevels.size());
        // The parking level is never reset, so a longer table keeps it inside.
        EXPECT_GE(now.parkingLevels.size(), before.parkingLevels.size());
        EXPECT_GE(now.vehicleData.size(), before.vehicleData.size());
        const bool more = now.driverLevels.size() > before.driverLevels.size() ||
                          now.vehicleData.size() > before.vehicleData.size();
        EXPECT_TRUE(more) << "longer staff tables or more cars";
    }
}

// The most rating `visits` garage visits can buy, coins no object: at each visit one hire at every
// desk with room, then one upgrade at every station that has one (the paid cashier upgrade earns
// the rating of the step it reaches).
int32_t RatingOfVisits(const LevelEntry& level, int visits) {
    struct Desk {
        std::size_t level = 0;
        int32_t count = 0;
    };
    Desk driver, dispatcher, mechanic;
    std::size_t cashier = 0, parking = 0;
    int32_t total = 0;
    auto hire = [&](const auto& table, Desk& desk) {
        if (desk.count < table[desk.level].countLimit) {
            ++desk.count;
            total += table[desk.level].hireRating;
        }
    };
    auto upgrade = [&](const auto& table, Desk& desk) {
        if (table[desk.level].upgradeCost >= 0 && desk.level + 1 < table.size()) {
            total += table[desk.level].upgradeRating;
            ++desk.level;
        }
    };
    for (int visit = 0; visit < visits; ++visit) {
        hire(level.driverLevels, driver);
        hire(level.dispatcherLevels, dispatcher);
        hire(level.mechanicLevels, mechanic);
        if (level.cashierLevels[cashier].upgradeCost >= 0 && cashier + 1 < level.cashierLevels.size())
            total += level.cashierLevels[++cashier].upgradeRating;
        upgrade(level.driverLevels, driver);
        upgrade(level.dispatcherLevels, dispatcher);
        upgrade(level.mechanicLevels, mechanic);
        if (level.parkingLevels[parking].upgradeCost >= 0 && parking + 1 < level.parkingLevels.size())
            total += level.parkingLevels[parking++].upgradeRating;
    }
    return total;
}

// Coins carried over from a long level could otherwise buy the next one out at its first visit.
TEST_F(ShippedLevelsTest, NoLevelFromTheFourthOnCanBeBoughtOutInTwoGarageVisits) {
    for (std::size_t i = 4; i < Levels().size(); ++i)
        EXPECT_GT(Levels()[i].ratingTarget, static_cast<float>(RatingOfVisits(Levels()[i], 2)))
            << "level " << i;
}

TEST_F(ShippedLevelsTest, EveryLevelsRatingTargetCanBeReachedWithoutARide) {
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        const LevelEntry* before = i > 0 ? &Levels()[i - 1] : nullptr;
        EXPECT_GE(static_cast<float>(RatingOnOffer(Levels()[i], before)), Levels()[i].ratingTarget)
            << "level " << i;
    }
}

// What a garage prefab sells: the cars of its stands and the goal car of its exit.
struct GarageSales {
    std::vector<std::string> stands;
    std::string goal;
};
GarageSales SalesOf(const nlohmann::json& garage) {
    GarageSales sales;
    for (const auto& child : garage.value("children", nlohmann::json::array()))
        for (const auto& component : child.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "ModelGarageCar")
                sales.stands.push_back(component.value("data", ""));
            if (component.value("type", "") == "ModelGarageTarget") sales.goal = component.value("data", "");
        }
    return sales;
}

// The exit sells the level's goal car: no stand of the same garage sells it too, and it is not in
// the level's own car list, so nobody pays for one car twice.
TEST_F(ShippedLevelsTest, NoGoalCarIsAlsoOnSaleAtAStandOfItsGarage) {
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        const LevelEntry& level = Levels()[i];
        SCOPED_TRACE("level " + std::to_string(i) + ", " + level.garage.Name());
        const nlohmann::json* garage = world.Resources().GetJson("prefabs/" + level.garage.Name());
        ASSERT_NE(garage, nullptr);
        const GarageSales sales = SalesOf(*garage);
        if (sales.goal.empty()) continue;
        EXPECT_EQ(std::count(sales.stands.begin(), sales.stands.end(), sales.goal), 0);
        for (const auto* car : level.vehicleData) EXPECT_NE(car->name, sales.goal);
    }
}

TEST_F(ShippedLevelsTest, TheTutorialHasNoRideQuotaAndTheLevelsAfterItHaveOne) {
    EXPECT_LE(Levels()[0].rideTarget, 0);
    for (std::size_t i = 1; i < Levels().size(); ++i) EXPECT_GT(Levels()[i].rideTarget, 0) << "level " << i;
}

}  // namespace
}  // namespace game_tests
