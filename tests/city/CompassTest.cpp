/*
 * Checks how a pointer object follows the compass target. The fixture registers a ModelCompass as
 * the ICompass service and gives one object a ZTargetPointer, in a world run by a manual clock. A
 * test then sets a target, advances frames and reads the pointer's yaw, where a target on +x lies
 * at 90 degrees and one on -x at -90.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "city/ridecount/ZTargetPointer.h"
#include "core/registry/ObservableService.h"
#include "economy/compass/ModelCompass.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace city_tests {
namespace {

using City::Compass::ICompass;
using City::Compass::ModelCompass;
using KelCommon::Core::ObservableService;

class CompassTest : public ::testing::Test {
protected:
    CompassTest() : world(clock) {
        ObservableService<ICompass>::Register(&compass);
        pointer = &world.CreateObject("Pointer");
        pointer->AddComponent<City::Compass::ZTargetPointer>();
        target = &world.CreateObject("Target");
    }

    void Frame(double seconds) {
        clock.Advance(seconds);
        world.RunFrame();
    }
    float Heading() const { return engine::ToEulerDegrees(pointer->GetTransform().Rotation()).y; }

    // Declared before world, because members are built in this order and world's constructor takes
    // the clock.
    engine::ManualClock clock;
    engine::World world;
    ModelCompass compass;
    engine::SceneObject* pointer = nullptr;
    engine::SceneObject* target = nullptr;
};

TEST_F(CompassTest, TheTargetStaysUntilSomeoneSetsAnother) {
    EXPECT_FALSE(compass.Target());
    compass.SetTarget(engine::WeakRef<engine::Transform>::To(&target->GetTransform()));
    Frame(0.02);
    EXPECT_EQ(compass.Target().Get(), &target->GetTransform());
}

TEST_F(CompassTest, ThePointerTurnsLevelTowardsTheTargetAndSettlesOnIt) {
    target->GetTransform().SetPosition({10.0f, 5.0f, 0.0f});  // to the right, and higher
    compass.SetTarget(engine::WeakRef<engine::Transform>::To(&target->GetTransform()));
    Frame(0.02);
    const float firstStep = Heading();
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 90.0f);  // a fifth of the way in a 0.02 s frame, not all at once
    // Each frame leaves about four fifths of the remaining angle, 90, 72, 57.6 and so on, so a
    // hundred more bring it well within 0.01 degrees.
    for (int i = 0; i < 100; ++i) Frame(0.02);
    EXPECT_NEAR(Heading(), 90.0f, 0.01f);
    const glm::vec3 forward = pointer->GetTransform().Rotation() * engine::kWorldForward;
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);  // it never tilts to the height difference
}

TEST_F(CompassTest, ALongFrameTurnsAllTheWayAndNoTargetLeavesThePointerAlone) {
    // With no target set yet, even a long frame must leave the heading where it started.
    Frame(0.5);
    EXPECT_NEAR(Heading(), 0.0f, 1e-4f);
    target->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    compass.SetTarget(engine::WeakRef<engine::Transform>::To(&target->GetTransform()));
    Frame(0.5);  // 0.5 × 10 is past the whole turn
    EXPECT_NEAR(Heading(), -90.0f, 0.01f);
    // The compass is given only a weak reference, so destroying the target is enough to empty it,
    // and the last heading must hold.
    target->Destroy();
    Frame(0.02);
    Frame(0.02);
    EXPECT_FALSE(compass.Target());
    EXPECT_NEAR(Heading(), -90.0f, 0.01f);
}

}  // namespace
}  // namespace city_tests
