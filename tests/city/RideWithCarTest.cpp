#include <gtest/gtest.h>

#include "PickWorld.h"
#include "city/zones/ZRideWithPlayerCar.h"
#include "support/LogCapture.h"

namespace {

struct RideWithCarFixture {
    engine::ManualClock clock;
    engine::World world{clock};

    void Frame() {
        clock.Advance(1.0 / 60);
        world.RunFrame();
    }
};

}  // namespace

// A level part that belongs on the car moves under the car placed after it, keeping its local
// pose, and then goes where the car goes.
TEST(RideWithPlayerCar, MovesUnderTheCarOnItsFirstFrameAndFollowsIt) {
    RideWithCarFixture f;
    auto& level = f.world.CreateObject("City");
    auto& arrow = f.world.CreateObject("Arrow", &level);
    arrow.GetTransform().SetLocalPosition({0, 2, 0});
    arrow.AddComponent<City::ZRideWithPlayerCar>();
    auto& car = f.world.CreateObject("Car", &level);
    car.GetTransform().SetPosition({10, 0, 5});
    car.AddComponent<pick_testing::StandInCar>();

    f.Frame();
    EXPECT_EQ(arrow.Parent(), &car);
    car.GetTransform().SetPosition({20, 0, 5});
    EXPECT_EQ(arrow.GetTransform().Position(), glm::vec3(20, 2, 5));
}

TEST(RideWithPlayerCar, WithNoCarItSaysSoAndStaysPut) {
    testing_support::LogCapture log;
    RideWithCarFixture f;
    auto& level = f.world.CreateObject("City");
    auto& arrow = f.world.CreateObject("Arrow", &level);
    arrow.AddComponent<City::ZRideWithPlayerCar>();
    f.Frame();
    EXPECT_EQ(arrow.Parent(), &level);
    EXPECT_TRUE(log.Contains("City/Arrow: no player car to ride with"));
}
