/*
 * Checks when trigger volumes report colliders entering and leaving them, and which pairs stay
 * silent. TriggerWorld steps the physics world one step at a time and copies the events of each
 * step into a list, which the tests then compare with exact counts, colliders and positions. The
 * scenarios cover a ball crossing or grazing a box, a sleeping body, a walking character, a
 * trigger carried by a kinematic body, filtered pairs and a collider destroyed while inside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestWorld.h"

using physics_testing::kStep;
using physics_testing::TestWorld;

namespace {

struct SeenTrigger {
    engine::PhysicsCollider* trigger;
    engine::PhysicsCollider* other;
    bool entered;
    int step;
    // Position of the other collider after the step that raised the event, since Run reads it once
    // Step has returned.
    glm::vec3 otherPosition;
};

// A world that writes down every trigger event with the step it came in.
struct TriggerWorld : TestWorld {
    std::vector<SeenTrigger> seen;
    int step = 0;

    // Events are collected after each single step, not after the whole run, so that each gets its
    // own step number and position. The exact counts in the tests rely on TriggerEvents holding
    // just the latest step's events. Step numbers begin at 1 and carry on across calls.
    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(kStep);
            ++step;
            for (const engine::TriggerEvent& event : world.TriggerEvents()) {
                seen.push_back(SeenTrigger{event.trigger, event.other, event.entered, step,
                                           event.other->WorldPose().position});
            }
        }
    }
    // Counts enter events for true and exit events for false.
    int Count(bool entered) const {
        int count = 0;
        for (const SeenTrigger& event : seen) count += event.entered == entered ? 1 : 0;
        return count;
    }
};

// The ball's centre is 1 + 0.25 = 1.25 from the volume's centre when the surfaces touch, so entry
// is expected near x = -1.25 and exit near x = 1.25. At speed 5 a step covers 0.1, and 100 steps
// are enough to go from -4 to about 6, well past the far side.
TEST(PhysicsTriggerTest, BodyPassingThroughEntersOnceAndExitsOnceAtTheShapesSurface) {
    TriggerWorld test;
    engine::PhysicsCollider& volume = test.TriggerBox(glm::vec3(0.0f), glm::vec3(1.0f));
    engine::PhysicsBody& ball = test.DynamicSphere(glm::vec3(-4.0f, 0.0f, 0.0f), 0.25f, 1.0f, false);
    ball.SetVelocity(glm::vec3(5.0f, 0.0f, 0.0f));
    engine::PhysicsCollider* ballCollider = ball.SolidParts().front();

    test.Run(100);

    ASSERT_EQ(test.seen.size(), 2u);
    const SeenTrigger& enter = test.seen[0];
    const SeenTrigger& exit = test.seen[1];
    EXPECT_TRUE(enter.entered);
    EXPECT_EQ(enter.trigger, &volume);
    EXPECT_EQ(enter.other, ballCollider);
    // Contacts are found where the step starts: at most a step or two past the touching point.
    EXPECT_GT(enter.otherPosition.x, -1.25f);
    // Two steps of travel are 2 * 5 * 0.02 = 0.2, so the recorded entry must lie between -1.25 and
    // about -1.05. The extra 1e-3 absorbs float rounding.
    EXPECT_LT(enter.otherPosition.x, -1.25f + 2 * 5.0f * kStep + 1e-3f);
    EXPECT_FALSE(exit.entered);
    EXPECT_GT(exit.otherPosition.x, 1.25f);
    EXPECT_LT(exit.otherPosition.x, 1.25f + 2 * 5.0f * kStep + 1e-3f);
    EXPECT_FALSE(test.world.AreTouching(volume, *ballCollider));
}

// Two events, an enter and an exit, are expected when gap is smaller than radius, and none
// otherwise.
struct CornerCase {
    float radius;
    float gap;  // closest distance from the ball's centre to the volume's edge
    int events;
};

class PhysicsTriggerCornerTest : public ::testing::TestWithParam<CornerCase> {};

// The ball's path grazes a vertical edge of the volume. Their bounding boxes overlap on the way,
// and within a centimetre Bullet already keeps contact points (at a positive distance), but only
// a ball that really reaches into the box enters it.
TEST_P(PhysicsTriggerCornerTest, OnlyRealOverlapEnters) {
    TriggerWorld test;
    test.TriggerBox(glm::vec3(0.0f), glm::vec3(1.0f));
    const float radius = GetParam().radius;
    glm::vec3 outward = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    glm::vec3 along = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
    // The volume's vertical edge runs through (1, 0, 1). As along is perpendicular to outward, the
    // centre passes that edge at exactly gap. The ball starts 3 units before this point and at
    // speed 3 covers 6 units in 100 steps, ending about 3 units beyond it.
    glm::vec3 closest = glm::vec3(1.0f, 0.0f, 1.0f) + outward * GetParam().gap;
    engine::PhysicsBody& ball = test.DynamicSphere(closest - along * 3.0f, radius, 1.0f, false);
    ball.SetVelocity(along * 3.0f);

    test.Run(100);

    EXPECT_EQ(static_cast<int>(test.seen.size()), GetParam().events);
    if (GetParam().events == 2) {
        EXPECT_TRUE(test.seen[0].entered);
        EXPECT_FALSE(test.seen[1].entered);
    }
}

// The misses clear the edge by 0.05 and 0.01, and the hits reach 0.10 and 0.02 into the box. Even
// the shallowest hit overlaps along about 0.4 units of path, or some six steps of 0.06, so it
// cannot slip between two steps.
INSTANTIATE_TEST_SUITE_P(GrazingPaths, PhysicsTriggerCornerTest,
                         ::testing::Values(CornerCase{0.25f, 0.30f, 0}, CornerCase{1.0f, 1.01f, 0},
                                           CornerCase{0.25f, 0.15f, 2}, CornerCase{1.0f, 0.98f, 2}));

// The volume spans y = 0 to 2. The box starts inside it at 1.5 and comes to rest at 0.5, still
// inside, so one enter and no exit are expected. The 300 steps, 6 s, leave time to fall asleep,
// and sleeping must not be mistaken for leaving.
TEST(PhysicsTriggerTest, BodyAtRestInsideStaysInsideAfterItFallsAsleep) {
    TriggerWorld test;
    test.Floor();
    engine::PhysicsCollider& volume =
        test.TriggerBox(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(2.0f, 1.0f, 2.0f));
    engine::PhysicsBody& box = test.DynamicBox(glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(0.5f));

    test.Run(300);

    EXPECT_TRUE(box.IsSleeping());
    EXPECT_EQ(test.Count(true), 1);
    EXPECT_EQ(test.Count(false), 0);
    EXPECT_TRUE(test.world.AreTouching(volume, *box.SolidParts().front()));
}

TEST(PhysicsTriggerTest, WalkingCharacterEntersAndLeaves) {
    TriggerWorld test;
    test.Floor();
    engine::PhysicsCollider& volume = test.TriggerBox(glm::vec3(0.0f, 1.0f, 5.0f), glm::vec3(1.0f));
    engine::CharacterDesc desc;
    engine::PhysicsCharacter& walker = test.world.CreateCharacter(desc);

    // The move comes before the step in each frame, so the step sees the walker's new position. At
    // 5 units per second, 100 frames cover up to 10 units, past the volume that spans z = 4 to 6.
    for (int frame = 0; frame < 100; ++frame) {
        walker.SimpleMove(glm::vec3(0.0f, 0.0f, 5.0f), kStep);
        test.Run(1);
    }

    ASSERT_EQ(test.seen.size(), 2u);
    EXPECT_TRUE(test.seen[0].entered);
    EXPECT_EQ(test.seen[0].trigger, &volume);
    EXPECT_EQ(test.seen[0].other, &walker.GetCollider());
    EXPECT_FALSE(test.seen[1].entered);
    EXPECT_GT(walker.Position().z, 9.0f);
}

TEST(PhysicsTriggerTest, TriggerRidingOnABodyMeetsStaticColliders) {
    TriggerWorld test;
    engine::PhysicsCollider& post = test.StaticBox(glm::vec3(5.0f, 0.0f, 0.0f), glm::vec3(0.5f));
    engine::PhysicsBody& cart = test.Body(glm::vec3(0.0f), 1.0f, false);
    cart.SetKinematic(true);
    engine::PhysicsCollider& sensor =
        test.AddShape(cart, engine::SphereShape{0.5f}, glm::vec3(0.0f), 0, true);

    for (int step = 1; step <= 100; ++step) {
        // The sensor advances 0.1 per step. Its radius of 0.5 meets the post's near face at 4.5
        // when its centre is at x = 4, around step 40, and leaves the far face at 5.5 when its
        // centre is at x = 6, around step 60.
        cart.MoveKinematic(engine::PoseAt(glm::vec3(0.1f * step, 0.0f, 0.0f)));
        test.Run(1);
    }

    ASSERT_EQ(test.seen.size(), 2u);
    EXPECT_EQ(test.seen[0].trigger, &sensor);
    EXPECT_EQ(test.seen[0].other, &post);
    EXPECT_TRUE(test.seen[0].entered);
    EXPECT_FALSE(test.seen[1].entered);
}

// Three kinds of silence are checked at once: two overlapping static triggers, a static box inside
// them, and a moving ball on a layer that does not collide with layer 0. The ball's path leads
// right through the volumes, so the layer setting is what keeps it quiet.
TEST(PhysicsTriggerTest, StaticThingsTriggersAmongThemselvesAndMaskedLayersNeverMeet) {
    TriggerWorld test;
    const int ghostLayer = 9;
    test.layers.SetCollide(ghostLayer, 0, false);
    test.TriggerBox(glm::vec3(0.0f), glm::vec3(1.0f));
    test.TriggerBox(glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(1.0f));
    test.StaticBox(glm::vec3(0.0f), glm::vec3(0.5f));
    engine::PhysicsBody& ghost = test.Body(glm::vec3(-4.0f, 0.0f, 0.0f), 1.0f, false);
    ghost.SetLayer(ghostLayer);
    test.AddShape(ghost, engine::SphereShape{0.25f});
    ghost.SetVelocity(glm::vec3(5.0f, 0.0f, 0.0f));

    test.Run(100);

    EXPECT_TRUE(test.seen.empty());
}

TEST(PhysicsTriggerTest, DestroyingAColliderInsideDropsThePairWithoutAnExit) {
    TriggerWorld test;
    engine::PhysicsCollider& volume = test.TriggerBox(glm::vec3(0.0f), glm::vec3(2.0f));
    engine::PhysicsBody& first = test.DynamicSphere(glm::vec3(0.0f), 0.5f, 1.0f, false);
    test.Run(2);
    ASSERT_EQ(test.Count(true), 1);
    // An exit event for this pair would carry a destroyed collider, and Run reads the pose of the
    // other collider in each event. The pair therefore has to vanish silently.
    test.world.DestroyCollider(*first.SolidParts().front());
    test.Run(2);
    EXPECT_EQ(test.Count(false), 0);

    engine::PhysicsBody& second = test.DynamicSphere(glm::vec3(0.5f, 0.0f, 0.0f), 0.5f, 1.0f, false);
    test.Run(2);
    // The total is cumulative: one enter from the first ball and one from the second. It shows
    // that the volume still reports newcomers after a pair was dropped.
    EXPECT_EQ(test.Count(true), 2);
    EXPECT_TRUE(test.world.AreTouching(volume, *second.SolidParts().front()));
}

}  // namespace
