/*
 * Checks rigid body behaviour against values worked out by hand. Each test builds its own small
 * world, pushes, spins, moves or destroys bodies, advances a number of fixed steps of 0.02 s and
 * compares velocities and poses. Most boxes float without gravity, so the effect under test is the
 * only thing moving them. Ray casts show where colliders really are when the pose alone would not
 * tell, and the last test covers shapes the world refuses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"
#include "support/LogCapture.h"

using engine::ForceMode;
using physics_testing::kStep;
using physics_testing::TestWorld;

namespace {

// One way of applying the same push. The modes differ in whether mass and step length count: for
// (4, 0, 0) on 2 kg, Force gives 4 / 2 · 0.02 = 0.04, Acceleration 0.08, Impulse 2 and
// VelocityChange 4.
struct ForceCase {
    const char* name;
    ForceMode mode;
    // Speed a push of (4, 0, 0) gives a 2 kg box.
    float expectedSpeed;
};

class PhysicsForceModeTest : public ::testing::TestWithParam<ForceCase> {};

// Once pushed, a box in empty space drifts at the speed it got: after n steps it has moved
// speed · n · dt (the first step already moves with the new speed).
TEST_P(PhysicsForceModeTest, PushOnceMovesByTheExpectedAmount) {
    TestWorld test;
    // The size is given as half extents, so this is a cube with sides of 1. The final false turns
    // gravity off, which the check on y below depends on.
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 2.0f, false);
    box.AddForce(glm::vec3(4.0f, 0.0f, 0.0f), GetParam().mode);
    test.Steps(10);
    EXPECT_NEAR(box.Velocity().x, GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(box.GetPose().position.x, GetParam().expectedSpeed * 10 * kStep, 1e-4f);
    EXPECT_NEAR(box.GetPose().position.y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(AllModes, PhysicsForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2.0f * kStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 4.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// Two pushes of 1 and 2 before one step act as a single push of 3, giving 0.06 on a 1 kg box. The
// five further steps must add nothing; a force that was not cleared would keep speeding the box
// up.
TEST(PhysicsBodyTest, ForcesAddUpWithinAStepAndAreSpentByIt) {
    TestWorld test;
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 1.0f, false);
    box.AddForce(glm::vec3(1.0f, 0.0f, 0.0f));
    box.AddForce(glm::vec3(2.0f, 0.0f, 0.0f));
    test.Steps(1);
    EXPECT_NEAR(box.Velocity().x, 3.0f * kStep, 1e-6f);
    test.Steps(5);
    EXPECT_NEAR(box.Velocity().x, 3.0f * kStep, 1e-6f);
}

TEST(PhysicsBodyTest, DragScalesVelocityByOneOverOnePlusDragTimesStep) {
    TestWorld test;
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 3.0f, false);
    box.SetDrag(5.0f);
    box.SetAngularDrag(2.0f);
    box.SetVelocity(glm::vec3(10.0f, 0.0f, 0.0f));
    box.SetAngularVelocity(glm::vec3(0.0f, 4.0f, 0.0f));
    // Drag is applied before the body moves, so the first step already covers 10 / 1.1 · 0.02
    // rather than 10 · 0.02. The sum follows that order for the ten steps.
    float expectedDistance = 0.0f;
    for (int step = 1; step <= 10; ++step)
        expectedDistance += 10.0f / std::pow(1.0f + 5.0f * kStep, step) * kStep;
    test.Steps(10);
    // With drag 5 and a 0.02 s step the divisor is 1 + 5 · 0.02 = 1.1 per step, and with angular
    // drag 2 it is 1.04. The 3 kg mass plays no part.
    EXPECT_NEAR(box.Velocity().x, 10.0f / std::pow(1.1f, 10.0f), 1e-4f);
    EXPECT_NEAR(box.AngularVelocity().y, 4.0f / std::pow(1.04f, 10.0f), 1e-4f);
    EXPECT_NEAR(box.GetPose().position.x, expectedDistance, 1e-4f);
}

TEST(PhysicsBodyTest, GravityPullsOnlyBodiesThatUseIt) {
    TestWorld test;
    engine::PhysicsBody& falling = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 5.0f, true);
    engine::PhysicsBody& floating =
        test.DynamicBox(glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(0.5f), 5.0f, false);
    test.StepFor(1.0f);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(floating.Velocity().y, 0.0f);

    // Switching gravity in mid-flight changes acceleration only: the falling box keeps the speed
    // it has, and the other gains half a second's worth, about 4.9.
    floating.SetUseGravity(true);
    falling.SetUseGravity(false);
    test.StepFor(0.5f);
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(floating.Velocity().y, -9.81f * 0.5f, 1e-3f);
}

TEST(PhysicsBodyTest, MassChangeKeepsGravityAnAcceleration) {
    TestWorld test;
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 1.0f, true);
    // Gravity's pull has to follow the new mass. If the force for the old 1 kg were kept, the 50
    // kg box would fall fifty times more slowly.
    box.SetMass(50.0f);
    test.StepFor(1.0f);
    EXPECT_NEAR(box.Velocity().y, -9.81f, 1e-3f);
}

// The push fades linearly from full strength at the centre to nothing at the radius: 3 away with
// radius 10 gives 10 · (1 - 0.3) = 7. Distance is taken to the body's centre, since measuring to
// the sphere's surface at 2.5 would give 7.5. The body 12 away is out of reach and gets nothing.
TEST(PhysicsBodyTest, ExplosionPushesAwayFadingWithDistanceAndLiftsByTheUpwardModifier) {
    TestWorld test;
    engine::PhysicsBody& near = test.DynamicSphere(glm::vec3(3.0f, 0.0f, 0.0f), 0.5f, 1.0f, false);
    engine::PhysicsBody& lifted = test.DynamicSphere(glm::vec3(0.0f, 0.0f, 3.0f), 0.5f, 1.0f, false);
    engine::PhysicsBody& far = test.DynamicSphere(glm::vec3(0.0f, 0.0f, -12.0f), 0.5f, 1.0f, false);
    near.AddExplosionForce(10.0f, glm::vec3(0.0f), 10.0f, 0.0f, ForceMode::VelocityChange);
    lifted.AddExplosionForce(10.0f, glm::vec3(0.0f), 10.0f, 5.0f, ForceMode::VelocityChange);
    far.AddExplosionForce(10.0f, glm::vec3(0.0f), 10.0f, 0.0f, ForceMode::VelocityChange);

    // No step has run: a velocity change shows in Velocity straight away.
    EXPECT_NEAR(near.Velocity().x, 7.0f, 1e-4f);
    EXPECT_NEAR(near.Velocity().y, 0.0f, 1e-5f);
    // The upward modifier of 5 acts as if the blast came from 5 below, which turns the direction
    // to (0, 5, 3). The strength still uses the true distance of 3, so the speed stays 7.
    glm::vec3 liftDirection = glm::normalize(glm::vec3(0.0f, 5.0f, 3.0f));
    EXPECT_NEAR(glm::length(lifted.Velocity()), 7.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(lifted.Velocity()), liftDirection), 1.0f, 1e-5f);
    EXPECT_EQ(far.Velocity(), glm::vec3(0.0f));
}

TEST(PhysicsBodyTest, TorqueModesTurnTheBody) {
    TestWorld test;
    engine::PhysicsBody& spun = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 1.0f, false);
    engine::PhysicsBody& accelerated =
        test.DynamicBox(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.5f), 7.0f, false);
    spun.AddTorque(glm::vec3(0.0f, 2.0f, 0.0f), ForceMode::VelocityChange);
    // Acceleration mode leaves inertia out, so the 7 kg box reaches 3 · 0.02 = 0.06 all the same.
    accelerated.AddTorque(glm::vec3(0.0f, 3.0f, 0.0f), ForceMode::Acceleration);
    test.Steps(1);
    EXPECT_NEAR(spun.AngularVelocity().y, 2.0f, 1e-5f);
    EXPECT_NEAR(accelerated.AngularVelocity().y, 3.0f * kStep, 1e-5f);
    // A unit cube of 1 kg has an inertia of 1/6 about each axis.
    engine::PhysicsBody& pushed = test.DynamicBox(glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.5f), 1.0f, false);
    pushed.AddTorque(glm::vec3(0.0f, 1.0f, 0.0f), ForceMode::Impulse);
    // An angular impulse of 1 divided by the inertia of 1/6 gives 6, readable before any step.
    EXPECT_NEAR(pushed.AngularVelocity().y, 6.0f, 1e-3f);
}

TEST(PhysicsBodyTest, ForceOffTheCentreOfMassTurnsTheBody) {
    TestWorld test;
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 1.0f, false);
    // +x pushed above the centre: r × F = (0, 1, 0) × (1, 0, 0) points along -z.
    box.AddForceAtPosition(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.5f, 0.0f), ForceMode::Impulse);
    EXPECT_NEAR(box.Velocity().x, 1.0f, 1e-5f);
    // The offset of 0.5 gives an angular impulse of -0.5 about z, and dividing by the cube's
    // inertia of 1/6 makes about -3. The check asks only for a clear turn in the right direction.
    EXPECT_LT(box.AngularVelocity().z, -1.0f);
}

TEST(PhysicsBodyTest, FrozenRotationAxesDoNotTurn) {
    TestWorld test;
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 1.0f, false);
    box.SetFreezeRotation(glm::bvec3(true, false, true));
    // The torque asks for the same turn about the three axes, so a difference in the result can
    // come only from the freeze.
    box.AddTorque(glm::vec3(5.0f, 5.0f, 5.0f), ForceMode::VelocityChange);
    test.Steps(20);
    EXPECT_FLOAT_EQ(box.AngularVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(box.AngularVelocity().z, 0.0f);
    EXPECT_NEAR(box.AngularVelocity().y, 5.0f, 1e-4f);
    // Turning about y alone leaves the body's own up direction upright; any leaked tilt would
    // build up over the 20 steps and lower this value.
    glm::vec3 up = box.GetPose().rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
}

TEST(PhysicsBodyTest, CentreOfMassFollowsCollidersUntilSetAndNeverMovesTheObject) {
    TestWorld test;
    engine::PhysicsBody& body = test.Body(glm::vec3(1.0f, 2.0f, 3.0f), 1.0f, false);
    // The only collider sits 2 to the side of the body's origin, so the centre of mass and the
    // object's position are different points.
    test.AddShape(body, engine::BoxShape{glm::vec3(0.5f)}, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(body.CentreOfMass(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(body.WorldCentreOfMass(), glm::vec3(3.0f, 2.0f, 3.0f));

    body.SetCentreOfMass(glm::vec3(0.0f));
    // Moving the centre of mass must not drag the object along: the reported pose is that of the
    // object's origin, not of the mass centre.
    EXPECT_EQ(body.GetPose().position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(body.WorldCentreOfMass(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The collider stays where it was on the object.
    engine::PhysicsRayHit hit;
    ASSERT_TRUE(test.world.Raycast(glm::vec3(3.0f, 10.0f, 3.0f), glm::vec3(0.0f, -1.0f, 0.0f), 20.0f, &hit));
    // The box is centred at height 2 with a half extent of 0.5, so a ray down through x = 3 meets
    // its top at 2.5.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);

    // Spinning now turns the object about its origin, which therefore stays put.
    body.SetAngularVelocity(glm::vec3(0.0f, 3.0f, 0.0f));
    test.Steps(10);
    // Had the mass centre still been 2 to the side, the origin would have circled around it.
    EXPECT_NEAR(glm::length(body.GetPose().position - glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
}

TEST(PhysicsBodyTest, KinematicBodyGoesWhereToldIgnoresForcesAndPushesOthers) {
    TestWorld test;
    engine::PhysicsBody& pusher = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 1.0f, false);
    pusher.SetKinematic(true);
    engine::PhysicsBody& pushed = test.DynamicBox(glm::vec3(1.5f, 0.0f, 0.0f), glm::vec3(0.5f), 1.0f, false);
    // Would lift a dynamic box at 100 per second; the check that y stays zero shows that a
    // kinematic one ignores it.
    pusher.AddForce(glm::vec3(0.0f, 100.0f, 0.0f), ForceMode::VelocityChange);

    for (int step = 1; step <= 50; ++step) {
        // Sets the target for the coming step, so it is called again before each one. Moving 0.05
        // per 0.02 s step also gives the body the speed of 2.5 checked below.
        pusher.MoveKinematic(engine::PoseAt(glm::vec3(0.05f * step, 0.0f, 0.0f)));
        test.Steps(1);
    }
    EXPECT_NEAR(pusher.GetPose().position.x, 2.5f, 1e-4f);
    EXPECT_NEAR(pusher.GetPose().position.y, 0.0f, 1e-6f);
    EXPECT_NEAR(pusher.Velocity().x, 0.05f / kStep, 1e-2f);
    // The pusher ends at 2.5 with its front face at 3.0, so a box of half extent 0.5 pushed ahead
    // of it must be near 3.5 or beyond; 3.4 allows for a little overlap.
    EXPECT_GT(pushed.GetPose().position.x, 3.4f);
}

TEST(PhysicsBodyTest, KeepsTheLastTwoPosesForInterpolation) {
    TestWorld test;
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f), glm::vec3(0.5f), 1.0f, false);
    box.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    test.Steps(3);
    EXPECT_NEAR(box.PreviousPose().position.x, 2 * kStep, 1e-5f);
    EXPECT_NEAR(box.GetPose().position.x, 3 * kStep, 1e-5f);
    // Blends from the previous pose to the current one: a quarter of the way from 2 steps to 3
    // steps is 2.25 steps, or 0.045.
    EXPECT_NEAR(box.InterpolatedPose(0.25f).position.x, 2.25f * kStep, 1e-5f);

    box.Teleport(engine::PoseAt(glm::vec3(10.0f, 0.0f, 0.0f)));
    // A teleport overwrites both stored poses. If the old one were kept, interpolation would draw
    // the box sliding between the two places. The velocity is untouched.
    EXPECT_EQ(box.PreviousPose().position, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.InterpolatedPose(0.5f).position, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(box.Velocity().x, 1.0f, 1e-6f);
}

TEST(PhysicsBodyTest, DestroyedBodyLeavesItsCollidersStaticWhereTheyWere) {
    TestWorld test;
    engine::PhysicsBody& body = test.Body(glm::vec3(0.0f, 5.0f, 0.0f), 1.0f, false);
    engine::PhysicsCollider& part = test.AddShape(body, engine::BoxShape{glm::vec3(0.5f)});
    // A weak reference is the way to see that the body is gone, since the plain reference must not
    // be used after DestroyBody.
    auto weakBody = engine::WeakRef<engine::PhysicsBody>::To(&body);
    test.world.DestroyBody(body);
    EXPECT_FALSE(weakBody);
    EXPECT_EQ(part.Body(), nullptr);
    test.Steps(10);
    engine::PhysicsRayHit hit;
    ASSERT_TRUE(test.world.Raycast(glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 30.0f, &hit));
    // The collider outlives its body and still answers rays at its old place: centre at 5, top at
    // 5.5.
    EXPECT_EQ(hit.collider, &part);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST(PhysicsBodyTest, BrokenShapesAreRefusedWithAReason) {
    TestWorld test;
    EXPECT_EQ(engine::ShapeProblem(engine::BoxShape{glm::vec3(1.0f, 0.0f, 1.0f)}),
              "a box needs positive sizes");
    EXPECT_EQ(engine::ShapeProblem(engine::SphereShape{-1.0f}), "a sphere needs a positive radius");
    auto mesh = std::make_shared<engine::TriangleMesh>();
    mesh->vertices = {glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    // Three vertices allow indices 0 to 2, so 3 is one past the end.
    mesh->indices = {0, 1, 3};
    EXPECT_EQ(engine::ShapeProblem(engine::MeshShape{mesh}), "a mesh index points past the last vertex");
    mesh->indices = {0, 1, 2};
    // An empty string means the shape is usable.
    EXPECT_EQ(engine::ShapeProblem(engine::MeshShape{mesh}), "");

    testing_support::LogCapture log;
    engine::ColliderDesc desc;
    desc.shape = engine::SphereShape{0.0f};
    // A refused shape gives a null collider and one logged error carrying the same reason that
    // ShapeProblem returns.
    EXPECT_EQ(test.world.CreateCollider(desc), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Physics: collider not made: a sphere needs a positive radius"),
        1);
    engine::PhysicsBody& body = test.Body(glm::vec3(0.0f));
    desc.shape = engine::MeshShape{mesh};
    EXPECT_EQ(test.world.CreateCollider(desc, &body), nullptr);
    EXPECT_TRUE(log.Contains("a triangle mesh collider cannot belong to a body"));
    // The same description is accepted without a body, so the refusal above came from the pairing
    // of mesh and body, not from the mesh.
    EXPECT_NE(test.world.CreateCollider(desc), nullptr);
}

}  // namespace
