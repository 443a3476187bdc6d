/*
 * Steps a physics world and checks the events it reports when colliders begin to touch: how many
 * there are, which way the normals point and how fast the two sides met. CollisionWorld gathers
 * the events of a whole run, so a test can count them afterwards. Which collider comes first in an
 * event is left open, so normals and velocities are turned to one chosen side before they are
 * compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestWorld.h"

using physics_testing::kStep;
using physics_testing::TestWorld;

namespace {

// A world that keeps every collision event.
struct CollisionWorld : TestWorld {
    std::vector<engine::CollisionEvent> seen;

    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(kStep);
            // Copied after each step, since the world's list is read as that of the latest step.
            for (const engine::CollisionEvent& event : world.CollisionEvents()) seen.push_back(event);
        }
    }
};

// The event seen from `side`: the contact normal pointing at it and the velocity relative to the other.
glm::vec3 NormalTowards(const engine::CollisionEvent& event, const engine::PhysicsCollider& side) {
    // The stored normal points at event.first and is flipped for the other side. The event needs
    // at least one contact, as front() of an empty vector is undefined.
    glm::vec3 normal = event.contacts.front().normal;
    return event.first == &side ? normal : -normal;
}

TEST(PhysicsCollisionTest, LandingBoxCollidesOnceWithTheImpactSpeed) {
    CollisionWorld test;
    engine::PhysicsCollider& floor = test.Floor();
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.5f));
    engine::PhysicsCollider& boxCollider = *box.SolidParts().front();

    // The fall takes about 0.7 s of the 4 s run; the rest shows that settling and resting add no
    // second event.
    test.Run(200);

    ASSERT_EQ(test.seen.size(), 1u);
    const engine::CollisionEvent& landing = test.seen.front();
    EXPECT_TRUE((landing.first == &floor && landing.second == &boxCollider) ||
                (landing.first == &boxCollider && landing.second == &floor));
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_NEAR(NormalTowards(landing, boxCollider).y, 1.0f, 1e-3f);
    // Halfway between the surfaces, which overlap by up to a step's fall (0.14 m) on impact.
    EXPECT_NEAR(landing.contacts.front().point.y, 0.0f, 0.08f);
    // Falling 2.5 m gives about 7 m/s.
    float impact = std::sqrt(2.0f * 9.81f * 2.5f);
    // relativeVelocity is that of first relative to second, so it is negated when the box is
    // second.
    glm::vec3 boxRelative =
        landing.first == &boxCollider ? landing.relativeVelocity : -landing.relativeVelocity;
    EXPECT_NEAR(boxRelative.y, -impact, 0.3f);
    EXPECT_NEAR(box.GetPose().position.y, 0.5f, 0.02f);
}

TEST(PhysicsCollisionTest, HeadOnBodiesReportTheirClosingSpeed) {
    CollisionWorld test;
    engine::PhysicsBody& left = test.DynamicBox(glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(0.5f), 1.0f, false);
    engine::PhysicsBody& right = test.DynamicBox(glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(0.5f), 1.0f, false);
    left.SetVelocity(glm::vec3(4.0f, 0.0f, 0.0f));
    right.SetVelocity(glm::vec3(-6.0f, 0.0f, 0.0f));

    // The facing sides are 5 m apart and close at 10 m/s, so they meet after about 25 of the 50
    // steps.
    test.Run(50);

    ASSERT_EQ(test.seen.size(), 1u);
    const engine::CollisionEvent& hit = test.seen.front();
    const engine::PhysicsCollider& leftCollider = *left.SolidParts().front();
    glm::vec3 leftRelative = hit.first == &leftCollider ? hit.relativeVelocity : -hit.relativeVelocity;
    // 4 - (-6) = 10: the speed from before the impact, not what the solver leaves after it.
    EXPECT_NEAR(leftRelative.x, 10.0f, 1e-3f);
    EXPECT_NEAR(NormalTowards(hit, leftCollider).x, -1.0f, 1e-3f);
    EXPECT_GE(hit.contacts.size(), 1u);
}

TEST(PhysicsCollisionTest, SlidingAlongTheFloorIsOneContactNotMany) {
    CollisionWorld test;
    test.Floor();
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(0.5f));
    // Lets the box drop the last 0.1 m and come to rest, so its landing is the one event expected
    // in the whole test.
    test.Run(20);
    box.SetVelocity(glm::vec3(6.0f, 0.0f, 0.0f));
    test.Run(100);
    EXPECT_EQ(test.seen.size(), 1u);
    EXPECT_GT(box.GetPose().position.x, 1.0f);
}

TEST(PhysicsCollisionTest, BouncingBallCollidesAgainAfterLeavingTheWall) {
    CollisionWorld test;
    test.StaticBox(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.5f, 5.0f, 5.0f));
    test.StaticBox(glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.5f, 5.0f, 5.0f));
    engine::PhysicsBody& ball = test.DynamicSphere(glm::vec3(0.0f), 0.5f, 1.0f, false);
    // Bounce back off each wall with the same speed by turning it around by hand.
    ball.SetVelocity(glm::vec3(8.0f, 0.0f, 0.0f));
    for (int step = 0; step < 200; ++step) {
        // One step at a time, so that the ball can be turned around right after the step that
        // reports the hit.
        test.Run(1);
        if (!test.world.CollisionEvents().empty()) {
            // The sign of x tells which wall was hit. The centre turns near x = 4 and x = -4, so
            // hits come at about 0.5 s and then once a second, which leaves room for more than the
            // three required in 4 s.
            ball.SetVelocity(glm::vec3(ball.GetPose().position.x > 0.0f ? -8.0f : 8.0f, 0.0f, 0.0f));
        }
    }
    EXPECT_GE(test.seen.size(), 3u);
}

TEST(PhysicsCollisionTest, KinematicAndStaticThingsDoNotCollideWithEachOther) {
    CollisionWorld test;
    test.StaticBox(glm::vec3(0.0f), glm::vec3(1.0f));
    // Spans x from 0 to 1 inside the static box's -1 to 1, so the two overlap from the first step
    // and an event would show at once.
    engine::PhysicsBody& kinematic =
        test.DynamicBox(glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0.5f), 1.0f, false);
    kinematic.SetKinematic(true);
    test.Run(10);
    EXPECT_TRUE(test.seen.empty());
}

}  // namespace
