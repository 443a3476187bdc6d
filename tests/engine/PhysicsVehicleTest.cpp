/*
 * Drives a four-wheeled car on a flat floor and checks its suspension, motor, steering and brakes,
 * and what happens once its wheels are removed. CarWorld builds the body, then hangs the wheels on
 * it and lets the car settle before a test begins. Drive reapplies torque and steering before
 * every step; the tests then read the resulting pose and velocity. Forward is +z and right is +x.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsTestWorld.h"

using physics_testing::kStep;
using physics_testing::TestWorld;

namespace {

// A 1000 kg car standing on a floor: a box body and four wheels, rear-wheel drive, front steering.
struct CarWorld : TestWorld {
    // Initialised by MakeCar once the TestWorld base is complete, and before the constructor body
    // runs, which needs the car to attach wheels to.
    engine::PhysicsBody& car = MakeCar();
    std::array<engine::PhysicsWheel*, 4> wheels{};  // front left, front right, rear left, rear right

    engine::PhysicsBody& MakeCar() {
        Floor();
        engine::PhysicsBody& body = Body(glm::vec3(0.0f, 1.0f, 0.0f), 1000.0f);
        // The box is centred 0.3 above the body's origin with a half height of 0.4, so its
        // underside lies 0.1 below the origin.
        AddShape(body, engine::BoxShape{glm::vec3(0.9f, 0.4f, 2.0f)}, glm::vec3(0.0f, 0.3f, 0.0f));
        // Moves the centre of mass from the raised box down to the body's origin, level with the
        // wheel mounts. It follows AddShape so that the added shape is already there.
        body.SetCentreOfMass(glm::vec3(0.0f));
        return body;
    }
    CarWorld() {
        const glm::vec3 mounts[4] = {
            {-0.9f, 0.0f, 1.4f}, {0.9f, 0.0f, 1.4f}, {-0.9f, 0.0f, -1.4f}, {0.9f, 0.0f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            engine::WheelDesc desc;
            desc.position = mounts[i];
            desc.radius = 0.4f;
            desc.suspensionDistance = 0.3f;
            wheels[static_cast<std::size_t>(i)] = &world.CreateWheel(car, desc);
        }
        StepFor(1.5f);  // settle on the springs
    }
    // Indices 0 and 1 steer, 2 and 3 are driven, matching the order of mounts. Brake torque is
    // left untouched, so a value set beforehand stays in force during the drive.
    void Drive(float torque, float steer, float seconds) {
        for (int step = 0; step < static_cast<int>(std::lround(seconds / kStep)); ++step) {
            for (int i = 0; i < 4; ++i) {
                wheels[static_cast<std::size_t>(i)]->SetMotorTorque(i >= 2 ? torque : 0.0f);
                wheels[static_cast<std::size_t>(i)]->SetSteerAngle(i < 2 ? steer : 0.0f);
            }
            world.Step(kStep);
        }
    }
    glm::vec3 Forward() const { return car.GetPose().rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
};

TEST(PhysicsVehicleTest, CarRestsLevelOnItsSprings) {
    CarWorld test;
    // Sag under the load: m g / (4 k) = 9810 / 140000 = 0.07 m below the rest length.
    float expectedHeight = 0.4f + 0.3f - 1000.0f * 9.81f / (4.0f * 35000.0f);
    EXPECT_NEAR(test.car.GetPose().position.y, expectedHeight, 0.03f);
    EXPECT_NEAR(test.Forward().z, 1.0f, 1e-3f);
    EXPECT_LT(glm::length(test.car.Velocity()), 0.05f);
    for (engine::PhysicsWheel* wheel : test.wheels) {
        EXPECT_TRUE(wheel->IsGrounded());
        EXPECT_NEAR(wheel->WorldPose().position.y, 0.4f, 0.03f);
    }
}

TEST(PhysicsVehicleTest, MotorTorqueOnTheDriveWheelsMovesItForward) {
    CarWorld test;
    test.Drive(1000.0f, 0.0f, 2.0f);
    glm::vec3 position = test.car.GetPose().position;
    EXPECT_GT(position.z, 3.0f);
    EXPECT_NEAR(position.x, 0.0f, 0.05f);
    EXPECT_GT(test.car.Velocity().z, 3.0f);
    // Rolling at 3 m/s on a radius of 0.4 is about 72 turns a minute, so 50 leaves room for slip.
    EXPECT_GT(test.wheels[2]->Rpm(), 50.0f);

    // Reverse torque lasts twice as long as the forward drive: it must first use up the forward
    // speed before the car can move backwards.
    test.Drive(-1000.0f, 0.0f, 4.0f);
    EXPECT_LT(test.car.Velocity().z, 0.0f);
}

TEST(PhysicsVehicleTest, PositiveSteerAngleTurnsRight) {
    CarWorld test;
    test.Drive(1000.0f, 0.0f, 1.0f);
    test.Drive(1000.0f, 25.0f, 2.0f);
    EXPECT_GT(test.Forward().x, 0.3f);
    EXPECT_GT(test.car.GetPose().position.x, 0.5f);
    // The front wheels show the steering in their pose (their axles, which spinning leaves alone).
    glm::vec3 wheelAxle = test.wheels[0]->WorldPose().rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 carAxle = test.car.GetPose().rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // Signed angle about the vertical axis: the cross product's y gives the sine part and the dot
    // product the cosine part. A turn from +z towards +x counts as positive, so a right turn
    // yields +25.
    float angle = std::atan2(glm::cross(carAxle, wheelAxle).y, glm::dot(carAxle, wheelAxle));
    EXPECT_NEAR(angle * 180.0f / 3.14159265f, 25.0f, 0.5f);

    CarWorld left;
    left.Drive(1000.0f, 0.0f, 1.0f);
    left.Drive(1000.0f, -25.0f, 2.0f);
    EXPECT_LT(left.Forward().x, -0.3f);
}

// Both cars get the same drive and then the same zero torque, so the brake is the one difference.
// The coasting car proves that rolling resistance alone would not have stopped it.
TEST(PhysicsVehicleTest, BrakeTorqueStopsARollingCar) {
    CarWorld braked;
    CarWorld coasting;
    braked.Drive(1000.0f, 0.0f, 2.0f);
    coasting.Drive(1000.0f, 0.0f, 2.0f);
    for (engine::PhysicsWheel* wheel : braked.wheels) wheel->SetBrakeTorque(2000.0f);
    braked.Drive(0.0f, 0.0f, 2.0f);
    coasting.Drive(0.0f, 0.0f, 2.0f);
    EXPECT_LT(braked.car.Velocity().z, 0.2f);
    EXPECT_GT(coasting.car.Velocity().z, 3.0f);
}

TEST(PhysicsVehicleTest, RemovingWheelsLetsTheBodyDown) {
    CarWorld test;
    for (engine::PhysicsWheel* wheel : test.wheels) test.world.DestroyWheel(*wheel);
    EXPECT_EQ(test.car.Vehicle(), nullptr);
    test.StepFor(2.0f);
    // With no wheels the box itself lies on the floor, and its underside is 0.1 below the origin,
    // hence y = 0.1.
    EXPECT_NEAR(test.car.GetPose().position.y, 0.1f, 0.05f);
}

}  // namespace
