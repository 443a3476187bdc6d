/*
 * Checks how a player car turns joystick events into throttle, steer and the fog value, and how it
 * is reached by the rest of the game. The car is built bare, without prefab, body, models or
 * label, so the tests feed it signals directly and read the results back without running frames.
 * The one exception is destruction, which is checked after a frame has run. The log capture lets
 * the tests assert what the car reports about the parts it lacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "city/car/ModelPlayerCar.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

namespace city_tests {
namespace {

using City::Car::IPlayerCity;
using City::Car::ModelPlayerCar;
using KelCommon::Controls::JoystickEvent;
using KelCommon::Controls::JoystickState;

class CarStick : public ::testing::Test {
protected:
    // Declared before the world and the car, since members are built in this order and the car's
    // first messages would otherwise be missed.
    testing_support::LogCapture log;  // a car with no body says so
    engine::ManualClock clock;
    engine::World world{clock};
    ModelPlayerCar& car = world.CreateObject("Car").AddComponent<ModelPlayerCar>();
};

TEST_F(CarStick, ThrottleAndSteerFollowTheStick) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected numbers follow from the stick's x: steer is its cube, throttle loses 0.3 times
    // its square, and fog is its size without the sign. Half right gives steer 0.125, throttle 1 -
    // 0.075 = 0.925 and fog 0.5. Below the reverse zone the throttle is also multiplied by -0.5,
    // so x = 0.6 gives -0.5 * 0.892 = -0.446.
    const struct {
        const char* what;
        JoystickEvent action;
        glm::vec2 value;
        bool locked;
        float throttle;
        float steer;
        float fog;
    } cases[] = {
        {"pressed without moving", JoystickEvent::Press, {0, 0}, false, 1.0f, 0.0f, 0.0f},
        {"straight up", JoystickEvent::Move, {0, 1}, false, 1.0f, 0.0f, 0.0f},
        {"full right", JoystickEvent::Move, {1, 0}, false, 0.7f, 1.0f, 1.0f},
        {"full left", JoystickEvent::Move, {-1, 0}, false, 0.7f, -1.0f, 1.0f},
        {"half right", JoystickEvent::Move, {0.5f, 0.5f}, false, 1.0f - 0.3f * 0.25f, 0.125f, 0.5f},
        {"beyond the rim is clamped, the effect value is not",
         JoystickEvent::Move,
         {2, 0},
         false,
         0.7f,
         1.0f,
         2.0f},
        {"pulled below the reverse zone", JoystickEvent::Move, {0, -0.6f}, false, -0.5f, 0.0f, 0.0f},
        {"pulled back and to the side",
         JoystickEvent::Move,
         {0.6f, -0.8f},
         false,
         -0.5f * (1.0f - 0.3f * 0.36f),
         0.216f,
         0.6f},
        {"exactly at the reverse zone drives forwards",
         JoystickEvent::Move,
         {0, -0.5f},
         false,
         1.0f,
         0.0f,
         0.0f},
        {"released keeps steering", JoystickEvent::Release, {1, 0}, false, 0.0f, 1.0f, 1.0f},
        {"locked keeps steering", JoystickEvent::Move, {-1, 1}, true, 0.0f, -1.0f, 1.0f},
        {"a stick value that is not a number reads as centred",
         JoystickEvent::Move,
         {nan, nan},
         false,
         1.0f,
         0.0f,
         0.0f},
    };
    // One car runs through all the cases, so every signal has to replace what the previous one
    // left. The lock is set before the signal, as it decides the throttle that signal gives.
    for (const auto& c : cases) {
        car.SetLockInput(c.locked);
        car.Signal(JoystickState{c.value, c.action});
        EXPECT_NEAR(car.Throttle(), c.throttle, 1e-6f) << c.what;
        EXPECT_NEAR(car.Steer(), c.steer, 1e-6f) << c.what;
        EXPECT_NEAR(car.Fog.Value(), c.fog, 1e-6f) << c.what;
    }
}

TEST_F(CarStick, TheStickReachesTheCarThroughItsInterfaceAsTheGameSendsIt) {
    IPlayerCity& player = car;
    player.Signal(JoystickState{{0.5f, 0.5f}, JoystickEvent::Move});
    EXPECT_EQ(car.Input.value, glm::vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(car.Fog.Value(), 0.5f);
    EXPECT_FALSE(log.Contains("can not process"));
}

TEST_F(CarStick, TheReverseZoneIsTheCarsOwn) {
    // With the limit moved to -0.9, a pull of -0.8 still drives forwards, and -0.95 is the first
    // to reverse.
    car.reverseZone = -0.9f;
    car.Signal(JoystickState{{0, -0.8f}, JoystickEvent::Move});
    EXPECT_FLOAT_EQ(car.Throttle(), 1.0f);
    car.Signal(JoystickState{{0, -0.95f}, JoystickEvent::Move});
    EXPECT_FLOAT_EQ(car.Throttle(), -0.5f);
}

TEST_F(CarStick, TheCarStartsStillAndUnlocked) {
    EXPECT_FLOAT_EQ(car.Throttle(), 0.0f);
    EXPECT_FLOAT_EQ(car.Steer(), 0.0f);
    EXPECT_FALSE(car.LockInput());
    EXPECT_FALSE(car.PassengerVisible().Value());
}

TEST_F(CarStick, TheCarIsReachedThroughItsRegistrationUntilItIsDestroyed) {
    auto& slot = KelCommon::Core::ObservableService<IPlayerCity>::Instance;
    EXPECT_EQ(slot(), static_cast<IPlayerCity*>(&car));
    EXPECT_EQ(car.Transform().Get(), &car.GetTransform());
    car.GetObject().Destroy();
    // The registration is checked after a frame has run, not straight after Destroy.
    clock.Advance(0.02);
    world.RunFrame();
    EXPECT_EQ(slot(), nullptr);
}

TEST_F(CarStick, AWrittenPassengerObservableReplacesTheOldOneForBindersToo) {
    KelCommon::Core::ObservableData<bool> aboard{true};
    car.SetPassengerVisible(aboard);
    EXPECT_TRUE(car.PassengerVisible().Value());
    EXPECT_TRUE(car.Properties().Find<bool>("PassengerVisible").Value());
    // Writing through the local handle must show up in the car's property, which proves that the
    // two share one value instead of holding copies.
    aboard.SetValue(false);
    EXPECT_FALSE(car.Properties().Find<bool>("PassengerVisible").Value());
}

TEST_F(CarStick, WithoutItsModelsOrLabelTheCarSaysSoAndCarriesOn) {
    car.ApplyDamage(0.1f);
    EXPECT_TRUE(log.Contains("no garage model to take the damage"));
    car.Respawn();
    EXPECT_TRUE(log.Contains("no city is registered"));
    car.ShowLabel(5);
    EXPECT_TRUE(log.Contains("no money label to show +5"));
    // With no garage model there is no health to hand out, so the observable itself tests as
    // false.
    EXPECT_FALSE(car.Health());
}

}  // namespace
}  // namespace city_tests
