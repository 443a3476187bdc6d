/*
 * Walks a character about a small physics world and checks where it ends up, what it reports
 * touching and whether it stands on ground. WalkerWorld sets up the floor, wall and walker, and
 * Walk pairs one SimpleMove with one world step per frame. The checks read the walker after the
 * last step, with small tolerances for the gap kept to surfaces.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using physics_testing::kStep;
using physics_testing::TestWorld;

namespace {

// A walker (radius 0.5, height 2) on a floor, with a wall across +z whose near face is at z = 3.
struct WalkerWorld : TestWorld {
    engine::PhysicsCollider& floor = Floor();
    // Centre and half extents: 3.5 - 0.5 puts the near face at z = 3.
    engine::PhysicsCollider& wall = StaticBox(glm::vec3(0.0f, 1.0f, 3.5f), glm::vec3(10.0f, 1.0f, 0.5f));
    engine::PhysicsCharacter& walker = world.CreateCharacter(engine::CharacterDesc{});

    // Returns the hit flags of all frames ORed together, so a brief touch still shows at the end.
    std::uint32_t Walk(const glm::vec3& velocity, float seconds) {
        std::uint32_t hits = 0;
        // Rounding, not truncation, keeps a quotient just below a whole number from losing a
        // frame.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kStep)); ++frame) {
            hits |= walker.SimpleMove(velocity, kStep);
            world.Step(kStep);
        }
        return hits;
    }
};

TEST(PhysicsCharacterTest, WalksAtItsVelocityOnTheGround) {
    WalkerWorld test;
    test.Walk(glm::vec3(-4.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_NEAR(test.walker.Position().x, -4.0f, 0.05f);
    EXPECT_NEAR(test.walker.Position().y, 0.0f, 0.05f);
    EXPECT_TRUE(test.walker.IsGrounded());
    EXPECT_NEAR(test.walker.Velocity().x, -4.0f, 0.05f);
}

TEST(PhysicsCharacterTest, WallStopsTheWalker) {
    WalkerWorld test;
    std::uint32_t hits = test.Walk(glm::vec3(0.0f, 0.0f, 5.0f), 2.0f);
    EXPECT_TRUE(hits & engine::kCharacterHitSides);
    // The centre stops one radius short of the wall, at 3 - 0.5 = 2.5, and may rest up to 0.1
    // before it.
    EXPECT_LT(test.walker.Position().z, 3.0f - 0.5f + 1e-3f);
    EXPECT_GT(test.walker.Position().z, 3.0f - 0.5f - 0.1f);
    EXPECT_NEAR(test.walker.Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(test.walker.Position().y, 0.0f, 0.05f);
    EXPECT_NEAR(test.walker.Velocity().z, 0.0f, 0.05f);
}

TEST(PhysicsCharacterTest, WalkerSlidesAlongAWallItMeetsAtAnAngle) {
    WalkerWorld test;
    // Each axis gets 5 / sqrt(2) = 3.54 m/s, so two unhindered seconds carry x to about 7.07,
    // while z is stopped at 2.5 after some 0.7 s.
    glm::vec3 diagonal = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)) * 5.0f;
    test.Walk(diagonal, 2.0f);
    EXPECT_LT(test.walker.Position().z, 2.5f + 1e-3f);
    EXPECT_GT(test.walker.Position().z, 2.4f);
    // Once at the wall the along-wall part of the velocity still carries it.
    EXPECT_GT(test.walker.Position().x, 6.0f);
    EXPECT_NEAR(test.walker.Velocity().x, diagonal.x, 0.1f);
}

TEST(PhysicsCharacterTest, WalkerFallsOffAnEdgeUnderGravity) {
    TestWorld test;
    test.StaticBox(glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(2.0f, 0.5f, 2.0f));
    engine::PhysicsCharacter& walker = test.world.CreateCharacter(engine::CharacterDesc{});
    // The platform ends at x = 2, which the centre passes halfway through the run; the remaining
    // frames are for falling.
    for (int frame = 0; frame < 50; ++frame) {
        walker.SimpleMove(glm::vec3(4.0f, 0.0f, 0.0f), kStep);
        test.world.Step(kStep);
    }
    EXPECT_FALSE(walker.IsGrounded());
    EXPECT_LT(walker.Position().y, -0.5f);
    EXPECT_GT(walker.Position().x, 3.0f);
}

TEST(PhysicsCharacterTest, WalkerIgnoresTriggersAndLayersItDoesNotCollideWith) {
    WalkerWorld test;
    const int glassLayer = 5;
    test.layers.SetCollide(glassLayer, 0, false);
    test.TriggerBox(glm::vec3(0.0f, 1.0f, -2.0f), glm::vec3(3.0f, 1.0f, 0.2f));
    test.StaticBox(glm::vec3(0.0f, 1.0f, -4.0f), glm::vec3(3.0f, 1.0f, 0.2f), glassLayer);
    // 5 m/s for 1.2 s is 6 m, the full distance, so neither box may slow the walker.
    test.Walk(glm::vec3(0.0f, 0.0f, -5.0f), 1.2f);
    EXPECT_NEAR(test.walker.Position().z, -6.0f, 0.05f);
}

TEST(PhysicsCharacterTest, BoxDroppedOntoTheWalkerLandsOnItAndDoesNotBuryIt) {
    WalkerWorld test;
    // The crate's underside starts at 3.6 and the walker's top is at 2, so it lands after a 1.6 m
    // fall, well within the second.
    engine::PhysicsBody& crate = test.DynamicBox(glm::vec3(0.0f, 4.0f, 0.0f), glm::vec3(0.4f), 5.0f);
    test.Walk(glm::vec3(0.0f), 1.0f);
    EXPECT_GT(crate.GetPose().position.y, 2.0f);
    EXPECT_NEAR(test.walker.Position().y, 0.0f, 0.05f);
}

}  // namespace
