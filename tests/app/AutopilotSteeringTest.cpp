/*
 * Checks the autopilot's steering arithmetic and its route search on small hand-computed cases.
 * The steering tests cover the signed heading error, the stick value for a wanted steer and the
 * walking stick; the road graph tests cover a detour, unreachable goals and a route of one
 * junction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/autopilot/RoadGraph.h"
#include "app/autopilot/Steering.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct HeadingCase {
    glm::vec3 forward;
    glm::vec3 target;
    float expected;
};

}  // namespace

TEST(AutopilotSteering, HeadingErrorTurnsLikeAPositiveYaw) {
    const HeadingCase cases[] = {
        {{0, 0, 1}, {0, 0, 10}, 0.0f},       // straight ahead
        {{0, 0, 1}, {10, 0, 0}, kPi / 2},    // to the right: +z towards +x
        {{0, 0, 1}, {-10, 0, 0}, -kPi / 2},  // to the left
        {{1, 0, 0}, {0, 5, -10}, kPi / 2},   // height does not count
        {{0, 0, 1}, {0, 0, 0}, 0.0f},        // already there
    };
    for (const auto& c : cases)
        EXPECT_NEAR(app::HeadingError(c.forward, {0, 0, 0}, c.target), c.expected, 1e-5f)
            << c.target.x << "," << c.target.z;
    // Directly behind, a half turn either way is right, so only the size of the angle is checked.
    EXPECT_NEAR(std::abs(app::HeadingError({0, 0, 1}, {0, 0, 0}, {0, 0, -10})), kPi, 1e-5f);
}

TEST(AutopilotSteering, SteerStickUndoesTheCubeAndStopsAtFullLock) {
    // 0.35 of a maximum of 0.7 is half lock, so the stick cubed must give 0.5.
    EXPECT_NEAR(std::pow(app::SteerStick(0.35f, 0.7f), 3.0f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(app::SteerStick(3.0f, 0.7f), 1.0f);
    EXPECT_FLOAT_EQ(app::SteerStick(-3.0f, 0.7f), -1.0f);
    // NaN passes through ordinary comparisons and clamps, so its neutral result is checked on its
    // own.
    EXPECT_FLOAT_EQ(app::SteerStick(NAN, 0.7f), 0.0f);
}

TEST(AutopilotSteering, WalkStickPointsAtTheTargetWithFullDeflectionAndLetsGoThere) {
    // The target is 3 along x and 4 along z away, a distance of 5, which gives 0.6 and 0.8; the
    // height difference of 3 must not count.
    const app::Stick stick = app::WalkStick({1, 0, 1}, {4, 3, 5}, 0.5f);
    EXPECT_NEAR(stick.x, 0.6f, 1e-5f);
    EXPECT_NEAR(stick.y, 0.8f, 1e-5f);
    // About 0.28 away, inside the radius of 0.5, so the stick is released.
    EXPECT_EQ(app::WalkStick({1, 0, 1}, {1.2f, 0, 1.2f}, 0.5f), app::Stick(0.0f));
}

// A 3 x 3 grid of junctions 10 apart with the middle one missing: a block-sized hole.
TEST(AutopilotRoadGraph, RoutesAlongStreetsAroundAMissingJunction) {
    std::vector<glm::vec3> junctions;
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z)
            if (x != 1 || z != 1) junctions.push_back({x * 10.0f, 0, z * 10.0f});
    const app::RoadGraph graph(junctions);

    const std::vector<glm::vec3> route = graph.Route({1, 0, -1}, {19, 0, 21});
    // Corner to corner takes four steps of 10, hence five junctions, whichever way round the hole.
    ASSERT_EQ(route.size(), 5u);
    EXPECT_EQ(route.front(), glm::vec3(0, 0, 0));
    EXPECT_EQ(route.back(), glm::vec3(20, 0, 20));
    for (std::size_t i = 1; i < route.size(); ++i) {
        const glm::vec3 step = route[i] - route[i - 1];
        EXPECT_FLOAT_EQ(std::abs(step.x) + std::abs(step.z), 10.0f) << "no diagonal, no jump over the hole";
        EXPECT_NE(route[i], glm::vec3(10, 0, 10));
    }
}

TEST(AutopilotRoadGraph, NoJunctionsOrNoStreetGiveNoRoute) {
    EXPECT_TRUE(app::RoadGraph({}).Route({0, 0, 0}, {5, 0, 5}).empty());
    // Two junctions off each other's lines are not joined.
    const app::RoadGraph apart({{0, 0, 0}, {10, 0, 10}});
    EXPECT_TRUE(apart.Route({0, 0, 0}, {10, 0, 10}).empty());
    // From the goal's own junction the route is that junction alone.
    const app::RoadGraph one({{0, 0, 0}, {10, 0, 0}});
    // Both ends are nearest to the junction at x = 10.
    EXPECT_EQ(one.Route({9, 0, 0}, {11, 0, 0}), std::vector<glm::vec3>{glm::vec3(10, 0, 0)});
}
