/*
 * Checks the car model's own services: respawning, the bored and safe-driving effects, and the
 * floating fare label. The fixture lets the car settle first, so that movement seen later comes
 * from the test. Effects are counted through listeners, and the label is compared with the
 * position and colour it had at rest. Much of this is about timing, so the run lengths are chosen
 * to fall just before or just after a five second mark.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/tasks/EZ.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Rotations.h"
#include "engine/ui/Label.h"
#include "tests/city/CarWorld.h"

namespace city_tests {
namespace {

class CarModel : public CarWorld {
protected:
    void SetUp() override {
        Floor();
        SpawnCar();
        RunFor(0.5);
    }
    engine::Label& MoneyLabel() { return *Car().moneyText.Get(); }
    // A frame of `seconds`, physics included.
    void Frame(double seconds) {
        clock.Advance(seconds);
        world.RunFrame();
    }
    // The number of SafeFx pulses while `run` goes.
    template <typename Run>
    int SafePulses(Run run) {
        // Adding the bool counts a true as 1 and a false as 0. The listener is removed before
        // returning because it refers to the local counter.
        int pulses = 0;
        const auto id = Car().SafeFx.Listeners().Add([&](bool on) { pulses += on; });
        run();
        Car().SafeFx.Listeners().Remove(id);
        return pulses;
    }
};

TEST_F(CarModel, RespawnPutsTheCarAtTheSpawnPointStandingStill) {
    spawnPoint->GetTransform().SetPosition({30, 0.6f, -20});
    spawnPoint->GetTransform().SetRotation(engine::EulerDegrees({0, 90, 0}));
    Stick({1, 1});
    RunFor(2.0);
    ASSERT_GT(glm::length(Body().Velocity()), 2.0f);
    Car().Respawn();
    // Checked before a step runs: position and velocities must be exact as soon as Respawn
    // returns. The run further down shows that the physics does not pull the car back to where it
    // was.
    EXPECT_EQ(carObject->GetTransform().Position(), glm::vec3(30, 0.6f, -20));
    EXPECT_GT(std::abs(glm::dot(carObject->GetTransform().Rotation(), engine::EulerDegrees({0, 90, 0}))),
              0.99999f);
    EXPECT_EQ(Body().Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(Body().AngularVelocity(), glm::vec3(0.0f));

    Release();
    RunFor(1.0);
    EXPECT_NEAR(carObject->GetTransform().Position().x, 30.0f, 0.05f) << "the body took the new place";
    EXPECT_NEAR(carObject->GetTransform().Position().z, -20.0f, 0.05f);
    EXPECT_GT(carObject->GetTransform().Forward().x, 0.999f);
}

TEST_F(CarModel, RespawnWithoutACitySaysSoAndLeavesTheCar) {
    const glm::vec3 before = carObject->GetTransform().Position();
    city->GetObject().Destroy();
    Steps(1);
    Car().Respawn();
    EXPECT_TRUE(log.Contains("no city is registered"));
    EXPECT_LT(glm::length(carObject->GetTransform().Position() - before), 0.01f);
}

TEST_F(CarModel, AFailedTaskPulsesBoredFx) {
    int pulses = 0;
    Car().BoredFx.Listeners().Add([&](bool on) { pulses += on; });
    Car().TaskFail();
    Car().TaskFail();
    EXPECT_EQ(pulses, 2);
}

TEST_F(CarModel, TheFareLabelRisesFadesAndComesBackToRest) {
    engine::Label& label = MoneyLabel();
    const glm::vec3 rest = label.GetTransform().LocalPosition();
    const engine::Color restColor = label.color;
    // The rise is measured in world height, while the return to rest is checked in local
    // coordinates, relative to the label's parent.
    const float restY = label.GetTransform().Position().y;
    Car().ShowLabel(25);
    EXPECT_TRUE(label.GetObject().IsActiveSelf());
    EXPECT_EQ(label.Text(), "+25");
    RunFor(2.5);
    EXPECT_NEAR(label.GetTransform().Position().y, restY + 3.0f, 0.05f);
    // Half way through its 5 s fade towards transparent white.
    EXPECT_NEAR(label.color.a, restColor.a * 0.5f, 0.02f);
    // Half way to white from a blue of 0.2, for example, would be 0.6.
    EXPECT_NEAR(label.color.b, restColor.b + (1.0f - restColor.b) * 0.5f, 0.02f);
    // This brings the total to 5.5 s, just past the end of the fade, when the label must be hidden
    // and restored exactly.
    RunFor(3.0);
    EXPECT_FALSE(label.GetObject().IsActiveSelf());
    EXPECT_EQ(label.GetTransform().LocalPosition(), rest);
    EXPECT_EQ(label.color, restColor);
}

TEST_F(CarModel, EveryFareLabelStartsFromTheSamePlaceFullyVisible) {
    engine::Label& label = MoneyLabel();
    const glm::vec3 rest = label.GetTransform().LocalPosition();
    const engine::Color restColor = label.color;
    // After 6 s the first label has finished its 5 s fade; after 1 s it is still moving, and the
    // second call must cut it off and start again from rest.
    for (double gap : {6.0, 1.0}) {
        SCOPED_TRACE(gap);
        Car().ShowLabel(10);
        RunFor(gap);
        Car().ShowLabel(12);
        EXPECT_EQ(label.Text(), "+12");
        EXPECT_TRUE(label.GetObject().IsActiveSelf());
        EXPECT_EQ(label.GetTransform().LocalPosition(), rest);
        EXPECT_EQ(label.color, restColor);
        RunFor(6.0);
        EXPECT_FALSE(label.GetObject().IsActiveSelf());
        EXPECT_EQ(label.GetTransform().LocalPosition(), rest);
    }
}

TEST_F(CarModel, SmoothDrivingWithAPassengerPulsesSafeFxEveryCooldown) {
    Stick({0, 1});
    // The car needs speed before the passenger boards, because standing still restarts the wait.
    RunFor(0.5);
    Car().PassengerVisible().SetValue(true);
    // 5 s of cooldown after boarding, then one pulse every 5 s.
    EXPECT_EQ(SafePulses([&] { RunFor(4.9); }), 0);
    // The windows end 4.9, 5.1 and 10.1 s after boarding, so the pulses due at 5 and 10 s fall
    // into the second and the third.
    EXPECT_EQ(SafePulses([&] { RunFor(0.2); }), 1);
    EXPECT_EQ(SafePulses([&] { RunFor(5.0); }), 1);
}

TEST_F(CarModel, ACrashOrStandingStillRestartsTheSafeDrivingWait) {
    Stick({0, 1});
    Car().PassengerVisible().SetValue(true);
    RunFor(3.0);
    // The wall stands far down the road and is never reached. It just lends its collider to the
    // hand-made collision, which fixes the moment of the crash.
    auto& wall = Block("Wall", {0, 1, 200}, {4, 2, 1}, "Environment");
    engine::Collision crash;
    crash.collider = wall.FindComponent<engine::Collider>();
    crash.contacts.push_back({carObject->GetTransform().Position(), {0, 0, -1}, nullptr, crash.collider, 0});
    carObject->SendCollision(crash);
    // Without a restart a pulse would be due 5 s after boarding, inside this window, which runs
    // from 3 to 7.8 s. Counted from the crash, the pulse falls into the next one.
    EXPECT_EQ(SafePulses([&] { RunFor(4.8); }), 0);
    EXPECT_EQ(SafePulses([&] { RunFor(0.4); }), 1);

    Release();
    RunFor(3.0);  // stopped
    Stick({0, 1});
    // The last pulse came about 5 s after the crash, so the next would be due at 10 s, within this
    // window, had the stop not restarted the wait.
    EXPECT_EQ(SafePulses([&] { RunFor(4.5); }), 0);
}

TEST_F(CarModel, NoPassengerNoSafeFx) {
    Stick({0, 1});
    // Long enough for two pulses if a passenger were aboard.
    EXPECT_EQ(SafePulses([&] { RunFor(12.0); }), 0);
}

}  // namespace
}  // namespace city_tests
