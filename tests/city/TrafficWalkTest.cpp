/*
 * Sends a single walking ModelNpc round short paths in a stepped physics world and checks the
 * order of its waypoints, its turning, its stop before an obstacle and its refusal to start on bad
 * data. A test builds the walker from JSON, advances the world in 0.02 s steps, then reads the
 * walker's public fields and its Rigidbody. Some tests also write curIndex, the path or the body's
 * pose by hand to reach a case that walking would not reach reliably.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "city/TrafficWorld.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/SNpcWalk.h"
#include "engine/scene/Rotations.h"

namespace city_tests {
namespace {

using City::Traffic::ModelNpc;

// gtest builds a new fixture for each test, so each one starts from the same random seed, an
// unused rating and an empty floor.
class TrafficWalkTest : public ::testing::Test, public TrafficWorld {
protected:
    // Splices the given fields into the walker's JSON and runs one step before returning, because
    // the tests read curIndex and the body's position straight away.
    ModelNpc& Walker(const std::string& fields) {
        ModelNpc* npc = SpawnWalker(fields).FindComponent<ModelNpc>();
        Steps(1);  // its first frame: placed on the path, walking
        return *npc;
    }

    // Drops the height so that headings and distances are compared on the ground plane. The
    // argument is a copy, so the caller's vector keeps its height.
    static glm::vec3 Flat(glm::vec3 v) {
        v.y = 0.0f;
        return v;
    }
};

TEST_F(TrafficWalkTest, AMemberWalksItsLoopTurningAtEveryWaypointInOrder) {
    const std::vector<glm::vec3> square{{0, 0, 0}, {14, 0, 0}, {14, 0, 14}, {0, 0, 14}};
    ModelNpc& npc = Walker(R"("path": [[0, 0, 0], [14, 0, 0], [14, 0, 14], [0, 0, 14]])");
    ASSERT_TRUE(npc.IsReady());
    ASSERT_TRUE(npc.FSM->CompareState<City::Traffic::SNpcWalk>());
    EXPECT_TRUE(npc.curIndex == 1 || npc.curIndex == 2) << "starts on one of the first two segments";

    std::vector<int> reached;
    // Holds the waypoint being walked to before each step. When curIndex differs after a step,
    // this one has just been reached.
    int heading = npc.curIndex;
    // Six arrivals are one and a half laps, so the wrap from waypoint 3 to 0 is covered from
    // either start: 1, 2, 3, 0, 1, 2 or 2, 3, 0, 1, 2, 3. The 3000 steps cap the wait at 60
    // simulated seconds.
    for (int step = 0; step < 3000 && reached.size() < 6; ++step) {
        Steps(1);
        if (npc.curIndex == heading) continue;
        // It moves on only once within the threshold of the waypoint it was heading for.
        const glm::vec3 position = npc.rb.Get()->Position();
        EXPECT_LT(glm::distance(position, square[static_cast<std::size_t>(heading)]), 2.5f);
        reached.push_back(heading);
        heading = npc.curIndex;
    }
    ASSERT_EQ(reached.size(), 6u) << "it kept walking round";
    for (std::size_t i = 1; i < reached.size(); ++i) EXPECT_EQ(reached[i], (reached[i - 1] + 1) % 4);

    // With a tenth of the turn made per step, 40 steps leave about 0.9^40, or 1.5 percent, of the
    // corner's turn.
    Steps(40);  // settled into the new heading
    const engine::Rigidbody& body = *npc.rb.Get();
    EXPECT_GT(glm::dot(body.Rotation() * engine::kWorldUp, engine::kWorldUp), 0.999f) << "upright";
    EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.5f);
    EXPECT_FALSE(npc.Ragdoll.Value());
    // Faces where it is going.
    const glm::vec3 facing = Flat(body.Rotation() * engine::kWorldForward);
    // Reads curIndex afresh instead of using heading, so the check still holds if another waypoint
    // was passed while settling. A dot product of 0.8 allows about 37 degrees off.
    const glm::vec3 toTarget = Flat(square[static_cast<std::size_t>(npc.curIndex)] - body.Position());
    EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toTarget)), 0.8f);
}

TEST_F(TrafficWalkTest, OnTwoWaypointsAMemberStartsOnTheFirstSegmentAndPacesBetweenThem) {
    ModelNpc& npc = Walker(R"("path": [[0, 0, 0], [0, 0, 12]])");
    EXPECT_EQ(npc.curIndex, 1);
    const glm::vec3 start = npc.rb.Get()->Position();
    EXPECT_NEAR(start.x, 0.0f, 1e-4f);
    // The starting point may lie anywhere up to 70 percent along the segment, here z = 8.4.
    EXPECT_LE(start.z, 12.0f * 0.7f + 1e-3f);
    std::vector<int> reached;
    int heading = npc.curIndex;
    for (int step = 0; step < 3000 && reached.size() < 4; ++step) {
        Steps(1);
        if (npc.curIndex == heading) continue;
        reached.push_back(heading);
        heading = npc.curIndex;
    }
    // With two waypoints, the wrap after the last one turns the loop into pacing back and forth.
    EXPECT_EQ(reached, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(TrafficWalkTest, EachStepTurnsATenthOfTheWayToTheWaypointAndTheTurnIsDrawnBetweenSteps) {
    ModelNpc& npc = Walker(R"("path": [[0, 0, 0], [0, 0, 40]])");
    engine::Rigidbody& body = *npc.rb.Get();
    body.SetRotation(engine::LookRotation(engine::kWorldRight));  // facing across its path
    // Copied before the step, as the body's own rotation is about to change.
    const glm::quat before = body.Rotation();
    const glm::quat look = engine::LookRotation(engine::kWorldForward);
    Steps(1);
    // rotationSpeed 5 × the 0.02 s step.
    const glm::quat expected = glm::slerp(before, look, 0.1f);
    // Right to forward is 90 degrees, so the tenth made in this step is about 9 degrees.
    EXPECT_LT(engine::AngleDegrees(body.Rotation(), expected), 0.3f);
    // Half-way to the next step the walker is drawn half-way through the turn, not at either end.
    glm::vec3 position;
    glm::quat drawn;
    ASSERT_TRUE(body.RenderPose(0.5f, position, drawn));
    EXPECT_NEAR(engine::AngleDegrees(before, drawn), 0.5f * engine::AngleDegrees(before, body.Rotation()),
                0.5f);
}

TEST_F(TrafficWalkTest, AMemberHoldsStillBeforeAnObstacleAndGoesOnOnceItIsGone) {
    ModelNpc& npc = Walker(R"("path": [[0, 0, 0], [0, 0, 60]])");
    const float startZ = npc.rb.Get()->Position().z;
    // Placed relative to the walker, whose start along the path is not fixed. The block is 1 deep,
    // so its near face is at startZ + 11.5.
    engine::SceneObject& wall = SpawnWall({0, 1, startZ + 12}, {6, 2, 1});
    Steps(600);
    const engine::Rigidbody& body = *npc.rb.Get();
    EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.0f);
    EXPECT_TRUE(npc.hold);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f) << "the drag has stopped it";
    EXPECT_GT(body.Position().z, startZ + 6.0f) << "it walked up to the wall";
    // Takes off half the wall's depth and the capsule's 0.3 radius. At 11.2 past the start the two
    // would touch, so a smaller value shows that the rays stopped the walker and not the
    // collision.
    EXPECT_LT(body.Position().z, startZ + 12.0f - 0.5f - 0.3f) << "and stopped short of it";

    wall.Destroy();
    Steps(200);
    EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.5f);
    // The wall's far face was at startZ + 12.5, so 13 is beyond it.
    EXPECT_GT(npc.rb.Get()->Position().z, startZ + 13.0f) << "walked on through where the wall was";
}

TEST_F(TrafficWalkTest, TheObstacleRaysAreCastOnceEveryFourFrames) {
    ModelNpc& npc = Walker(R"("path": [[0, 0, 0], [0, 0, 60]])");
    std::vector<int64_t> casts;
    // A changed holdTime is the sign that rays were cast during that frame.
    int64_t last = npc.holdTime;
    for (int frame = 0; frame < 16; ++frame) {
        Steps(1);
        if (npc.holdTime != last) casts.push_back(npc.holdTime);
        last = npc.holdTime;
    }
    ASSERT_GE(casts.size(), 3u);
    // Compares the recorded values with each other, so it does not matter in which of the four
    // frames the first cast falls.
    for (std::size_t i = 1; i < casts.size(); ++i) EXPECT_EQ(casts[i] - casts[i - 1], 4);
}

TEST_F(TrafficWalkTest, TargetDirLoopsPastTheLastWaypointIgnoresHeightAndIsZeroOnTheSpot) {
    ModelNpc& npc = Walker(R"("path": [[0, 0, 0], [10, 0, 0], [10, 0, 10]])");
    engine::Rigidbody& body = *npc.rb.Get();

    npc.curIndex = 2;
    body.SetPosition({10.0f, 0.0f, 9.0f});  // within 2 of the last waypoint
    // TargetDir also moves curIndex on. The body is 1 away from waypoint 2, so the index wraps to
    // 0 and the direction already points at waypoint 0.
    glm::vec3 direction = npc.TargetDir();
    EXPECT_EQ(npc.curIndex, 0);
    EXPECT_NEAR(glm::distance(direction, glm::normalize(glm::vec3(-10, 0, -9))), 0.0f, 1e-5f);

    body.SetPosition({0.0f, 5.0f, 6.0f});  // above the path: the height does not count
    direction = npc.TargetDir();
    EXPECT_EQ(npc.curIndex, 0);
    EXPECT_NEAR(glm::distance(direction, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);

    // Reaching a waypoint is judged by the full distance, 8 here, while the direction is
    // flattened. That leaves a zero offset, which must come back as zero because normalizing it
    // would give NaN.
    body.SetPosition({0.0f, 8.0f, 0.0f});  // right above waypoint 0, too high to count as reached
    EXPECT_EQ(npc.TargetDir(), glm::vec3(0.0f));
    EXPECT_EQ(npc.curIndex, 0);
}

TEST_F(TrafficWalkTest, AMemberWithoutAUsablePathOrBodyLogsWhyAndStaysPut) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"("path": [[3, 0, 3]])", "expected a path of at least 2 waypoints, found 1"},
        {R"("path": [])", "expected a path of at least 2 waypoints, found 0"},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        engine::SceneObject& object = SpawnWalker(c.json);
        ModelNpc& npc = *object.FindComponent<ModelNpc>();
        // Moved before the first step and far from the listed waypoint (3, 0, 3), so a walker
        // wrongly placed on its path would end about 38 away and fail the distance check below.
        object.GetTransform().SetPosition({30, 0, 30});
        Steps(20);
        EXPECT_TRUE(log.Contains("ModelNpc on \"Walker\": " + std::string(c.message))) << c.json;
        EXPECT_FALSE(npc.IsReady());
        npc.Signal(car->Knock({}));  // a ram on a member that never started does nothing
        EXPECT_EQ(rating.updates, 0);
        // Nothing holds it upright either, so it may tip over where it stands; it walks nowhere.
        EXPECT_FLOAT_EQ(npc.Speed.Value(), 0.0f);
        EXPECT_LT(glm::distance(Flat(object.GetTransform().Position()), glm::vec3(30, 0, 30)), 1.0f);
    }

    {
        testing_support::LogCapture log;
        engine::SceneObject& object = SpawnWalker(R"("path": [[0, 0, 0], [0, 0, 9]])");
        // JSON has no NaN, so it is written into the loaded path, before the first step in which
        // the walker would start.
        object.FindComponent<ModelNpc>()->path[1].z = std::numeric_limits<float>::quiet_NaN();
        Steps(2);
        EXPECT_TRUE(log.Contains("ModelNpc on \"Walker\": waypoint 1 is not a number"));
        EXPECT_FALSE(object.FindComponent<ModelNpc>()->IsReady());
        // The bad coordinate must not have spread to the object's own position.
        EXPECT_TRUE(std::isfinite(object.GetTransform().Position().z));
    }

    testing_support::LogCapture log;
    // Spawned from its own JSON because SpawnWalker adds a Rigidbody to what it builds.
    engine::SceneObject& bodiless =
        Spawn(R"({"name": "Ghost", "components": [{"type": "ModelNpc", "path": [[0, 0, 0], [5, 0, 0]]}]})",
              "ghost");
    Steps(2);
    EXPECT_TRUE(log.Contains("ModelNpc on \"Ghost\": expected a Rigidbody on the same object"));
    EXPECT_FALSE(bodiless.FindComponent<ModelNpc>()->IsReady());
}

}  // namespace
}  // namespace city_tests
