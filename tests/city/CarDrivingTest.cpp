/*
 * Drives the car on a flat floor through the stick and checks wheel torques, steering, speed and
 * spin limits, righting, body lean, braking and fuel. The fixture spawns the car, notes its
 * initial torques and lets it settle for a second. Tests then set the stick, advance by single
 * steps or by seconds, and read the state back from the wheel colliders, the rigidbody and the
 * garage. Single steps pin down the per-step rates, longer runs the values they converge to. A
 * probe component samples wheel poses during the step, where the collider and the visible wheel
 * can be compared fairly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "city/car/Suspension.h"
#include "city/car/WheelVehicle.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Rotations.h"
#include "tests/city/CarWorld.h"

namespace city_tests {
namespace {

using City::Car::WheelVehicle;

class CarDriving : public CarWorld {
protected:
    void SetUp() override {
        Floor();
        SpawnCar();
        // The torques are copied before a step runs, because driving without throttle sets the
        // drive wheels to 0 and the idle value given at spawn would be lost.
        spawnedTorques.clear();
        for (const auto& wheel : Driver()._wheels) spawnedTorques.push_back(wheel->MotorTorque());
        RunFor(1.0);  // settle on the springs
    }
    std::vector<float> spawnedTorques;
    WheelVehicle& Driver() { return *carObject->FindComponent<WheelVehicle>(); }
    engine::WheelCollider& WheelAt(const char* name) {
        return *carObject->FindChild(name)->FindComponent<engine::WheelCollider>();
    }
};

TEST_F(CarDriving, SetUpPutsTheCentreOfMassAtTheOriginAndIdlesEveryWheel) {
    EXPECT_EQ(Body().CentreOfMass(), glm::vec3(0.0f));
    ASSERT_EQ(Driver()._wheels.size(), 4u);
    EXPECT_EQ(Driver()._car.Get(), &Car());
    EXPECT_EQ(Driver()._rb.Get(), &Body());
    for (float torque : spawnedTorques) EXPECT_FLOAT_EQ(torque, 0.0001f);
    for (const auto& wheel : Driver()._wheels) {
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), 0.0f);
        EXPECT_TRUE(wheel->IsGrounded());
    }
}

TEST_F(CarDriving, AHeldStickDrivesTheCarForwardUpToItsSpeedLimit) {
    // From the far end of the floor, for the long run up to the limit.
    carObject->GetTransform().SetPosition(carObject->GetTransform().Position() + glm::vec3(0, 0, -180));
    Steps(1);
    const glm::vec3 start = carObject->GetTransform().Position();
    Stick({0, 1});
    RunFor(2.0);
    EXPECT_GT(ForwardSpeed(), 4.0f);
    EXPECT_GT(carObject->GetTransform().Position().z - start.z, 4.0f);
    EXPECT_NEAR(carObject->GetTransform().Position().x, start.x, 0.3f);
    // Full stick gives 1000 on the rear pair. The front pair is not driven and keeps the tiny idle
    // torque it was given at spawn.
    for (const char* drive : {"WheelColliderRL", "WheelColliderRR"})
        EXPECT_FLOAT_EQ(WheelAt(drive).MotorTorque(), 1000.0f);
    for (const char* free : {"WheelColliderFL", "WheelColliderFR"})
        EXPECT_FLOAT_EQ(WheelAt(free).MotorTorque(), 0.0001f);

    RunFor(18.0);
    // Capped before each physics step; the step itself may add one step's worth of push.
    EXPECT_LE(glm::length(Body().Velocity()), Driver().speedLimit + 0.25f);
    // The lower bound matters as much as the cap: a car that stalled or was held far below its
    // limit would pass the check above.
    EXPECT_GT(ForwardSpeed(), Driver().speedLimit * 0.9f);
    EXPECT_GT(Up(), 0.98f);
    EXPECT_GT(carObject->GetTransform().Position().y, 0.2f);
}

TEST_F(CarDriving, ASpinOrASpeedBeyondTheLimitsIsCutBackAtTheNextStep) {
    // Both values are set directly, past their limits, so a single step must show the cut. The
    // small margins leave room for what the physics adds during that step.
    Body().SetAngularVelocity({0, 10, 0});
    Body().SetVelocity(carObject->GetTransform().Forward() * 60.0f);
    Stick({0, 1});
    Steps(1);
    EXPECT_LE(glm::length(Body().AngularVelocity()), 3.0f + 0.2f);
    EXPECT_LE(glm::length(Body().Velocity()), Driver().speedLimit + 0.25f);
}

TEST_F(CarDriving, ATiltedCarIsPulledBackUprightKeepingItsHeading) {
    // High in the air, where nothing but the pull turns it: 1 % of the way back every step.
    carObject->GetTransform().SetPosition({0, 30, 0});
    carObject->GetTransform().SetRotation(engine::EulerDegrees({0, 30, 25}));
    Body().SetAngularVelocity(glm::vec3(0.0f));
    Steps(50);
    // The clamp is needed because rounding can push the value slightly past 1, where acos gives
    // NaN.
    const float tilt = glm::degrees(std::acos(std::clamp(Up(), -1.0f, 1.0f)));
    // Keeping 99 % of the tilt for 50 steps leaves 0.99^50, about 0.605, so 25 degrees shrink to
    // roughly 15.1.
    EXPECT_NEAR(tilt, 25.0f * std::pow(0.99f, 50.0f), 1.5f);
    EXPECT_NEAR(engine::ToEulerDegrees(carObject->GetTransform().Rotation()).y, 30.0f, 1.0f);
}

TEST_F(CarDriving, PullingTheStickBackReversesAtHalfPower) {
    Stick({0, -1});
    RunFor(2.0);
    EXPECT_LT(ForwardSpeed(), -2.0f);
    EXPECT_LT(carObject->GetTransform().Position().z, -1.0f);
    // Half of the 1000 that a full forward stick gives, with the sign turned.
    EXPECT_FLOAT_EQ(WheelAt("WheelColliderRL").MotorTorque(), -500.0f);
}

TEST_F(CarDriving, TheStickSteersTheFrontWheelsAndTurnsTheCar) {
    Stick({0, 1});
    RunFor(1.0);
    Stick({1, 0});
    Steps(1);
    // Each step closes a tenth of the gap to the full angle.
    EXPECT_NEAR(WheelAt("WheelColliderFL").SteerAngle(), 0.1f * Driver().steerAngle, 1e-3f);
    RunFor(2.0);
    for (const char* front : {"WheelColliderFL", "WheelColliderFR"})
        EXPECT_NEAR(WheelAt(front).SteerAngle(), Driver().steerAngle, 0.01f);
    for (const char* rear : {"WheelColliderRL", "WheelColliderRR"})
        EXPECT_FLOAT_EQ(WheelAt(rear).SteerAngle(), 0.0f);
    // The car set off along +z, so a forward vector with positive x means it has turned right.
    const glm::vec3 forward = carObject->GetTransform().Forward();
    EXPECT_GT(forward.x, 0.3f) << "a positive stick turns the car right";
    EXPECT_GT(Up(), 0.95f);

    Stick({-1, 0});
    RunFor(2.0);
    EXPECT_NEAR(WheelAt("WheelColliderFL").SteerAngle(), -Driver().steerAngle, 0.01f);
}

TEST_F(CarDriving, TheBodyLeansIntoTheTurnSlowly) {
    engine::Transform& body = *Driver().body.Get();
    Stick({1, 0});
    RunFor(0.02);
    const float early = glm::degrees(glm::roll(body.LocalRotation()));
    RunFor(10.0);
    const float late = glm::degrees(glm::roll(body.LocalRotation()));
    // The lean aims at a fifth of the steering angle; a steerAngle of 30 would give 6 degrees.
    // After 0.02 s it must have begun but be under 5 % of that, and after ten more seconds it must
    // be within 5 % of it.
    const float full = Driver().steerAngle * 0.2f;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.05f * full);
    EXPECT_NEAR(late, full, 0.05f * full);
}

TEST_F(CarDriving, ALetGoStickOrALockedInputStopsTheCar) {
    for (bool lock : {false, true}) {
        SCOPED_TRACE(lock ? "locked" : "released");
        Car().SetLockInput(false);
        Stick({0, 1});
        RunFor(2.0);
        ASSERT_GT(ForwardSpeed(), 4.0f);
        // When locked, the stick is still held fully forward, so the lock alone has to take away
        // the throttle. The fuel level is read after this point, so that the burn of the run-up
        // does not count.
        if (lock)
            Car().SetLockInput(true);
        else
            Release();
        const float gas = Gas();
        const float before = glm::length(Body().Velocity());
        Steps(1);
        // The rolling brake takes 5 % a step; the body's drag a little more.
        EXPECT_LT(glm::length(Body().Velocity()), 0.951f * before);
        EXPECT_GT(glm::length(Body().Velocity()), 0.9f * before);
        RunFor(2.0);
        EXPECT_LT(glm::length(Body().Velocity()), 0.1f);
        EXPECT_FLOAT_EQ(Gas(), gas) << "no fuel without throttle";
        // Exactly 0, not the 0.0001 idle torque from spawn.
        for (const auto& wheel : Driver().driveWheel) EXPECT_FLOAT_EQ(wheel->MotorTorque(), 0.0f);
    }
}

TEST_F(CarDriving, FuelBurnsWithTheSquareOfTheThrottleEveryPhysicsStep) {
    // The rate is 0.001 times the throttle squared. Full stick forward is throttle 1; fully
    // sideways counts as 0.7, giving 0.00049; fully back counts as 0.5, giving 0.00025, in line
    // with the halved reverse torque.
    const struct {
        glm::vec2 stick;
        float perStep;
    } cases[] = {{{0, 1}, 0.001f}, {{1, 0}, 0.00049f}, {{0, -1}, 0.00025f}};
    for (const auto& c : cases) {
        garage.RefillGas();
        Stick(c.stick);
        // The expected burn uses the steps the counter saw rather than an assumed 50. At full
        // throttle 50 steps would take 0.05 from the tank.
        const int stepsBefore = counter->steps;
        Steps(1);
        EXPECT_NEAR(Gas(), kTank - c.perStep, 1e-6f) << c.stick.x << "," << c.stick.y;
        Steps(49);
        const int driven = counter->steps - stepsBefore;
        EXPECT_NEAR(Gas(), kTank - c.perStep * static_cast<float>(driven), 1e-4f);
        EXPECT_NEAR(garage.GasProgress().Value(), Gas() / kTank, 1e-6f);
    }
}

TEST_F(CarDriving, AnEmptyTankKeepsBurningBelowZero) {
    // One step at full throttle burns 0.001, so the first already takes the tank to -0.0005: the
    // level is not held at zero.
    garage.Gas().SetValue(0.0005f);
    Stick({0, 1});
    Steps(2);
    EXPECT_LT(Gas(), 0.0f);
}

// Reads a wheel collider's pose and its visible wheel's pose at the same moment of a step,
// right after the wheel's Suspension has run.
class WheelProbe final : public engine::Component {
public:
    engine::SceneObject* model = nullptr;
    glm::vec3 posePosition{0}, shownPosition{0};
    glm::quat poseRotation{1, 0, 0, 0}, shownRotation{1, 0, 0, 0};

protected:
    void OnPhysicsStep() override {
        // The poses are stored here and compared later, because the car moves on after this point
        // and a reading taken then would mix two moments.
        GetObject().FindComponent<engine::WheelCollider>()->GetWorldPose(posePosition, poseRotation);
        shownPosition = model->GetTransform().Position();
        shownRotation = model->GetTransform().Rotation();
    }
};

TEST_F(CarDriving, TheVisibleWheelsFollowTheirWheelCollidersSteeringAndSpin) {
    std::vector<WheelProbe*> probes;
    for (const char* name : {"FL", "FR", "RL", "RR"}) {
        // Added to an object that already carries its Suspension, which puts the probe behind it
        // in the step.
        auto& probe = carObject->FindChild(std::string("WheelCollider") + name)->AddComponent<WheelProbe>();
        probe.model = carObject->FindChild(std::string("Body/Wheel") + name);
        probes.push_back(&probe);
    }
    Stick({0.6f, 1});
    RunFor(1.5);
    const glm::quat carRotation = carObject->GetTransform().Rotation();
    for (const WheelProbe* probe : probes) {
        SCOPED_TRACE(probe->GetObject().Name());
        EXPECT_LT(glm::length(probe->shownPosition - probe->posePosition), 1e-3f);
        // The absolute value is taken because a quaternion and its negative describe the same
        // rotation.
        EXPECT_GT(std::abs(glm::dot(probe->shownRotation, probe->poseRotation)), 0.99999f);
        // Spinning (and the front ones steering), so far from the car's own turn.
        EXPECT_LT(std::abs(glm::dot(probe->shownRotation, carRotation)), 0.99f);
    }
}

TEST_F(CarDriving, AWheelThatCancelsSteeringKeepsTheCarsTurn) {
    auto& front = *carObject->FindChild("WheelColliderFL");
    auto& suspension = *front.FindComponent<City::Car::Suspension>();
    // With steering cancelled, the visible wheel should ignore both steering and spin and show
    // just the car's rotation with the 90 degree offset applied on top. Its position still follows
    // the collider.
    suspension.cancelSteerAngle = true;
    suspension.localRotOffset = {0, 90, 0};
    auto& probe = front.AddComponent<WheelProbe>();
    probe.model = carObject->FindChild("Body/WheelFL");
    Stick({1, 1});
    RunFor(1.0);
    const glm::quat expected = carObject->GetTransform().Rotation() * engine::EulerDegrees({0, 90, 0});
    // The car's rotation is read after the run but the probe's during its last step, so the bound
    // is looser than above: 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(probe.shownRotation, expected)), 0.9999f);
    EXPECT_LT(glm::length(probe.shownPosition - probe.posePosition), 1e-3f);
}

}  // namespace
}  // namespace city_tests
