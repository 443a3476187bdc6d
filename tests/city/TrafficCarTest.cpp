/*
 * Drives a shipped traffic car through the simulated town, then reads the shipped level files as
 * plain data. The driving tests spawn a one-car route, step the world, and compare the car's rigid
 * body and its Speed and Ragdoll values before and after. The taxi body shared through the
 * TrafficWorld base is moved by hand to block, ram or clear the road. The last test runs no
 * simulation and adds up the routes found in each town's JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "city/TrafficWorld.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/ZWheelRotator.h"
#include "engine/scene/Rotations.h"
#include "support/LogCapture.h"

namespace city_tests {
namespace {

using City::Traffic::ModelNpc;

class TrafficCarTest : public ::testing::Test, public TrafficWorld {
protected:
    // One shipped traffic car on a loop round a 40 m block, clockwise seen from above.
    engine::SceneObject& TrafficCar() {
        engine::SceneObject& route = Spawn(
            R"({"name": "Route", "components": [{"type": "ZNpcRoute", "template": "traffic_car", "count": 1,
                "points": [[0, 0, 0], [0, 0, 40], [40, 0, 40], [40, 0, 0]]}]})",
            "route");
        EXPECT_EQ(route.Children().size(), 1u);
        return *route.Children().front();
    }
    // Drops the height, so distances are measured along the ground and bobbing on the suspension
    // or floor does not count as travel.
    static glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }
};

TEST_F(TrafficCarTest, AShippedTrafficCarDrivesItsLoopAtTownSpeedWithABodyAndTurningWheels) {
    testing_support::LogCapture log;
    engine::SceneObject& member = TrafficCar();
    EXPECT_EQ(member.Layer(), world.Layers().NameToLayer("Vehicle"));
    ModelNpc& npc = *member.FindComponent<ModelNpc>();
    // A step is 0.02 s, so 50 steps are one second. The first second lets the car get up to speed,
    // and the distance covered in the next one is directly its pace in metres per second.
    Steps(50);
    const glm::vec3 from = npc.rb.Get()->Position();
    auto* wheel = member.FindComponentInChildren<City::Traffic::ZWheelRotator>();
    ASSERT_NE(wheel, nullptr) << "a body with wheels was chosen";
    const glm::quat turned = wheel->GetTransform().LocalRotation();
    Steps(50);
    const float pace = glm::distance(Flat(from), Flat(npc.rb.Get()->Position()));
    EXPECT_GT(pace, 4.0f) << "metres per second";
    EXPECT_LT(pace, 10.0f);
    EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.5f);
    EXPECT_GT(engine::AngleDegrees(wheel->GetTransform().LocalRotation(), turned), 1.0f) << "the wheels roll";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(TrafficCarTest, ATrafficCarWaitsBehindTheTaxiAndDrivesOnOnceItIsGone) {
    engine::SceneObject& member = TrafficCar();
    ModelNpc& npc = *member.FindComponent<ModelNpc>();
    Steps(30);
    const glm::vec3 at = npc.rb.Get()->Position();
    const glm::vec3 ahead = npc.rb.Get()->Rotation() * engine::kWorldForward;
    // The taxi goes 6.5 m in front along the car's own heading, wherever on the loop the car
    // started, and faces the same way.
    carBody->SetPosition(at + ahead * 6.5f + glm::vec3(0.0f, 0.6f, 0.0f));
    carBody->SetRotation(engine::LookRotation(ahead));
    Steps(30);
    EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.0f);
    // Measured after the car has come to rest, so the 0.3 m allowance covers drift while waiting
    // and not the braking distance.
    const glm::vec3 held = npc.rb.Get()->Position();
    Steps(30);
    EXPECT_LT(glm::distance(Flat(held), Flat(npc.rb.Get()->Position())), 0.3f) << "it stays behind";
    EXPECT_FALSE(npc.Ragdoll.Value()) << "and never touches the taxi";
    carBody->SetPosition({0.0f, 0.8f, -80.0f});
    Steps(30);
    EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.5f);
}

TEST_F(TrafficCarTest, ARammedTrafficCarFliesOffCostsTheRatingOnceAndComesBackOnItsLoop) {
    engine::SceneObject& member = TrafficCar();
    ModelNpc& npc = *member.FindComponent<ModelNpc>();
    Steps(30);
    const float highest = RamFromTheSide(*npc.rb.Get(), 12.0f, 40);
    EXPECT_TRUE(npc.Ragdoll.Value());
    EXPECT_EQ(rating.updates, 1);
    EXPECT_GT(highest, 1.0f) << "thrown clear of the road";
    // The taxi is stopped and parked 80 m from the loop before the long wait. Left in place it
    // could hit the car again and spoil the final check that the rating changed once.
    carBody->SetVelocity(glm::vec3(0.0f));
    carBody->SetPosition({0.0f, 0.8f, -80.0f});
    Steps(150);
    EXPECT_FALSE(npc.Ragdoll.Value());
    Steps(100);
    const glm::vec3 back = npc.rb.Get()->Position();
    // The loop's sides lie on x = 0, x = 40, z = 0 and z = 40, and being within 1.5 m of one is
    // enough. A car at (20, 0.4) passes through z, while one at (20, 20), in the middle of the
    // block, fails.
    const bool onLoop = std::abs(back.x) < 1.5f || std::abs(back.x - 40.0f) < 1.5f ||
                        std::abs(back.z) < 1.5f || std::abs(back.z - 40.0f) < 1.5f;
    EXPECT_TRUE(onLoop) << back.x << ", " << back.z;
    EXPECT_GT(glm::dot(npc.rb.Get()->Rotation() * engine::kWorldUp, engine::kWorldUp), 0.99f) << "upright";
    EXPECT_EQ(rating.updates, 1);
}

// The shipped towns of every level, read as data: at least six traffic cars, and every loop
// driven clockwise seen from above, which is the right-hand lane round a block.
TEST(ShippedTraffic, EveryTownHasTrafficCarsOnRightHandLoops) {
    const std::string assets = std::string(CABYARD_TEST_SOURCE_DIR) + "/assets/";
    std::ifstream list(assets + "levels.json");
    ASSERT_TRUE(list.good());
    const nlohmann::json levels = nlohmann::json::parse(list);
    ASSERT_FALSE(levels["levels"].empty());
    for (const auto& entry : levels["levels"]) {
        const std::string town = entry["city"].get<std::string>();
        SCOPED_TRACE(town);
        std::ifstream file(assets + "prefabs/" + town + ".json");
        ASSERT_TRUE(file.good());
        const nlohmann::json level = nlohmann::json::parse(file);
        int cars = 0;
        for (const auto& group : level["children"]) {
            if (group.value("name", "") != "Traffic") continue;
            for (const auto& route : group["children"]) {
                // The const operator[] of the JSON library requires the key to exist, so a route
                // without components is skipped before it is indexed.
                if (!route.contains("components")) continue;
                for (const auto& component : route["components"]) {
                    if (component["type"] != "ZNpcRoute" || component["template"] != "traffic_car") continue;
                    // Counts are summed over the town, so six routes of one car and one route of
                    // six both reach the minimum.
                    cars += component["count"].get<int>();
                    const auto& points = component["points"];
                    ASSERT_GE(points.size(), 3u);
                    double area = 0;  // shoelace in (x, z), z up the page: negative is clockwise
                    for (std::size_t i = 0; i < points.size(); ++i) {
                        const auto& a = points[i];
                        const auto& b = points[(i + 1) % points.size()];
                        // For the loop (0, 0), (0, 40), (40, 40), (40, 0) the terms are 0, -1600,
                        // -1600 and 0. The sum of -3200 is twice the enclosed area, and its sign
                        // gives the direction. The modulo above joins the last point back to the
                        // first.
                        area +=
                            a[0].get<double>() * b[2].get<double>() - b[0].get<double>() * a[2].get<double>();
                    }
                    EXPECT_LT(area, 0.0) << route["name"];
                }
            }
        }
        EXPECT_GE(cars, 6);
    }
}

}  // namespace
}  // namespace city_tests
