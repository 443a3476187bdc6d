/*
 * Asks a physics world what a ray hits and what a sphere overlaps, and checks how layers, triggers
 * and odd input change the answer. The queries run without stepping the world first, so shapes
 * must be found where they were created. Corridor gives the ray tests two targets in line on
 * different layers, so the distance alone tells which one was hit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestWorld.h"

using engine::LayerMask;
using engine::QueryTriggers;
using physics_testing::kEnvironment;
using physics_testing::TestWorld;

namespace {

constexpr LayerMask kDefaultMask = 1u << 0;
constexpr LayerMask kEnvironmentMask = 1u << kEnvironment;
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// Along +z from the origin: a crate on "Default" at z = 5, a wall on "Environment" at z = 10.
struct Corridor : TestWorld {
    // Half extents of 0.5 put the crate's near face at z = 4.5; the wall's is at 10 - 0.5 = 9.5.
    engine::PhysicsCollider& crate = StaticBox(glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.5f));
    engine::PhysicsCollider& wall =
        StaticBox(glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(3.0f, 3.0f, 0.5f), kEnvironment);
};

// One layer mask and the distance at which a ray along the corridor should stop.
struct RayCase {
    const char* name;
    LayerMask mask;
    float expectedDistance;  // negative: no hit
};

class PhysicsRayMaskTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRayMaskTest, HitsTheClosestColliderOnTheMasksLayers) {
    Corridor test;
    engine::PhysicsRayHit hit;
    bool found = test.world.Raycast(glm::vec3(0.0f), kForward, 50.0f, &hit, GetParam().mask);
    if (GetParam().expectedDistance < 0.0f) {
        EXPECT_FALSE(found);
        return;
    }
    // Ends the test on a miss, so the checks below never read a hit that was not filled in.
    ASSERT_TRUE(found);
    EXPECT_NEAR(hit.distance, GetParam().expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.point.z, GetParam().expectedDistance, 1e-3f);
    // The normal faces back along the ray, towards its origin.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // 5 lies between the two possible distances, 4.5 for the crate and 9.5 for the wall.
    EXPECT_EQ(hit.collider, GetParam().expectedDistance < 5.0f ? &test.crate : &test.wall);
}

// With the environment mask the ray must pass through the nearer crate. Layer 3 holds no collider
// here, and a mask of 0 selects no layer, so both expect a miss.
INSTANTIATE_TEST_SUITE_P(Masks, PhysicsRayMaskTest,
                         ::testing::Values(RayCase{"Everything", engine::kAllLayersMask, 4.5f},
                                           RayCase{"DefaultOnly", kDefaultMask, 4.5f},
                                           RayCase{"EnvironmentOnly", kEnvironmentMask, 9.5f},
                                           RayCase{"OtherLayer", 1u << 3, -1.0f},
                                           RayCase{"Nothing", 0u, -1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsQueryTest, RayStopsAtItsLengthAndRefusesDegenerateInput) {
    Corridor test;
    engine::PhysicsRayHit hit;
    // Ends half a metre before the crate's face at 4.5; the next ray reaches 0.1 beyond it and
    // shows that the direction need not have unit length.
    EXPECT_FALSE(test.world.Raycast(glm::vec3(0.0f), kForward, 4.0f, &hit));
    EXPECT_TRUE(test.world.Raycast(glm::vec3(0.0f), kForward * 7.0f, 4.6f, &hit));
    // A zero vector has no direction to normalise.
    EXPECT_FALSE(test.world.Raycast(glm::vec3(0.0f), glm::vec3(0.0f), 50.0f, &hit));
    EXPECT_FALSE(test.world.Raycast(glm::vec3(0.0f), kForward, -1.0f, &hit));
    // NaN makes every ordered comparison false, so a plain test for a length of 0 or less would
    // not catch it.
    EXPECT_FALSE(test.world.Raycast(glm::vec3(0.0f), kForward, std::nanf(""), &hit));
}

TEST(PhysicsQueryTest, RaysPassThroughTriggersUnlessAskedToSeeThem) {
    Corridor test;
    // Fills z from 1.5 to 2.5, in front of the crate, so a ray that sees triggers must stop here
    // first.
    engine::PhysicsCollider& zone = test.TriggerBox(glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(0.5f));
    engine::PhysicsRayHit hit;
    ASSERT_TRUE(test.world.Raycast(glm::vec3(0.0f), kForward, 50.0f, &hit));
    EXPECT_EQ(hit.collider, &test.crate);
    ASSERT_TRUE(test.world.Raycast(glm::vec3(0.0f), kForward, 50.0f, &hit, engine::kAllLayersMask,
                                   QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, &zone);
}

TEST(PhysicsQueryTest, RayJudgesEachPartOfABodyByItsOwnLayer) {
    TestWorld test;
    engine::PhysicsBody& car = test.Body(glm::vec3(0.0f, 0.0f, 5.0f), 1.0f, false);
    // The offsets place the bumper's near face at 5 - 1 - 0.5 = 3.5 and the roof's at 5 + 1 - 0.5
    // = 5.5. The bumper stays on the default layer.
    engine::PhysicsCollider& bumper =
        test.AddShape(car, engine::BoxShape{glm::vec3(0.5f)}, glm::vec3(0.0f, 0.0f, -1.0f));
    engine::PhysicsCollider& roof =
        test.AddShape(car, engine::BoxShape{glm::vec3(0.5f)}, glm::vec3(0.0f, 0.0f, 1.0f), kEnvironment);
    engine::PhysicsRayHit hit;
    ASSERT_TRUE(test.world.Raycast(glm::vec3(0.0f), kForward, 50.0f, &hit));
    EXPECT_EQ(hit.collider, &bumper);
    // The bumper is nearer but masked out, so the ray goes on to another part of the same body.
    ASSERT_TRUE(test.world.Raycast(glm::vec3(0.0f), kForward, 50.0f, &hit, kEnvironmentMask));
    EXPECT_EQ(hit.collider, &roof);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST(PhysicsQueryTest, SphereOverlapFindsShapesItReallyTouches) {
    TestWorld test;
    // Its near face is 0.7 from the origin, well inside the sphere of radius 1; the wall mirrors
    // it on the other side.
    engine::PhysicsCollider& touched = test.StaticBox(glm::vec3(1.2f, 0.0f, 0.0f), glm::vec3(0.5f));
    engine::PhysicsCollider& wall =
        test.StaticBox(glm::vec3(-1.2f, 0.0f, 0.0f), glm::vec3(0.5f), kEnvironment);
    // Its corner is 1.41 away: inside the sphere's bounding box, outside the sphere.
    test.StaticBox(glm::vec3(1.5f, 1.5f, 0.0f), glm::vec3(0.5f));
    // The centres are 1.3 apart, less than the radii's sum of 1.5, so the spheres overlap.
    engine::PhysicsBody& ball = test.DynamicSphere(glm::vec3(0.0f, -1.3f, 0.0f), 0.5f, 1.0f, false);
    test.TriggerBox(glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.5f));

    std::vector<engine::PhysicsCollider*> found = test.world.OverlapSphere(glm::vec3(0.0f), 1.0f);
    std::vector<engine::PhysicsCollider*> expected{&touched, &wall, ball.SolidParts().front()};
    // The vectors are compared element by element, so this also requires OverlapSphere to return
    // its colliders by rising Id.
    std::sort(
        expected.begin(), expected.end(),
        [](const engine::PhysicsCollider* a, const engine::PhysicsCollider* b) { return a->Id() < b->Id(); });
    EXPECT_EQ(found, expected);

    EXPECT_EQ(test.world.OverlapSphere(glm::vec3(0.0f), 1.0f, kEnvironmentMask),
              std::vector<engine::PhysicsCollider*>{&wall});
    // The three solid shapes and the trigger box, which starts at z = 0.5.
    EXPECT_EQ(test.world.OverlapSphere(glm::vec3(0.0f), 1.0f, engine::kAllLayersMask, QueryTriggers::Collide)
                  .size(),
              4u);
    EXPECT_TRUE(test.world.CheckSphere(glm::vec3(0.0f), 1.0f, kEnvironmentMask));
    EXPECT_FALSE(test.world.CheckSphere(glm::vec3(0.0f, 20.0f, 0.0f), 1.0f));
    EXPECT_FALSE(test.world.CheckSphere(glm::vec3(0.0f), 0.0f));
}

}  // namespace
