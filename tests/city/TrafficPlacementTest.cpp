#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "city/traffic/NpcPlacement.h"
#include "presentation/utils/Random.h"

namespace city_tests {
namespace {

using City::Traffic::DrawStartSpot;
using City::Traffic::FarthestWaypoint;
using City::Traffic::PathSpot;
using City::Traffic::PlaceAtStart;
using City::Traffic::PlaceFarFrom;

// How far along the segment that ends at spot.index the spot lies, 0..1.
float FractionAlong(const std::vector<glm::vec3>& path, const PathSpot& spot) {
    const glm::vec3 from = path[static_cast<std::size_t>(spot.index) - 1];
    const glm::vec3 to = path[static_cast<std::size_t>(spot.index)];
    return glm::distance(from, spot.position) / glm::distance(from, to);
}

TEST(TrafficPlacementTest, AStartIsInTheFirstSeventyPercentOfAnEarlySegment) {
    const std::vector<std::vector<glm::vec3>> paths{
        {{0, 0, 0}, {10, 0, 0}},                                 // two waypoints: always the first segment
        {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},        // a square
        {{0, 0, 0}, {0, 0, 4}, {3, 0, 4}, {3, 0, 9}, {7, 0, 9}}  // an open zigzag
    };
    KelCommon::Utils::Random random(11);
    for (const auto& path : paths) {
        for (int draw = 0; draw < 200; ++draw) {
            const PathSpot spot = DrawStartSpot(path, random);
            ASSERT_GE(spot.index, 1);
            // Drawn below count - 1: never the segment into the last waypoint, never the closing one.
            if (path.size() == 2) {
                ASSERT_EQ(spot.index, 1);
            } else {
                ASSERT_LE(spot.index, static_cast<int>(path.size()) - 2);
            }
            const float fraction = FractionAlong(path, spot);
            ASSERT_GE(fraction, 0.0f);
            ASSERT_LT(fraction, 0.7f + 1e-4f);
        }
    }
}

TEST(TrafficPlacementTest, AStartDrawsAgainWhileOccupiedAndTakesTheEleventhDrawUntested) {
    const std::vector<glm::vec3> path{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        int freeFromTest;  // the occupied test answers "taken" before this many tests
        int expectedTests;
    };
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{10, 10}, Case{1000, 10}}) {
        KelCommon::Utils::Random random(5);
        int tests = 0;
        std::vector<glm::vec3> tested;
        const PathSpot spot = PlaceAtStart(path, random, [&](const glm::vec3& point) {
            tested.push_back(point);
            return ++tests <= c.freeFromTest;
        });
        EXPECT_EQ(tests, c.expectedTests) << "free from test " << c.freeFromTest;
        // Drawing the same sequence again shows which draw was kept.
        KelCommon::Utils::Random replay(5);
        PathSpot expected;
        for (int draw = 0; draw <= std::min(c.freeFromTest, 10); ++draw)
            expected = DrawStartSpot(path, replay);
        EXPECT_EQ(spot.index, expected.index);
        EXPECT_EQ(spot.position, expected.position);
        if (c.freeFromTest < 10) {
            EXPECT_EQ(spot.position, tested.back()) << "the free draw is the one used";
        }
    }
}

TEST(TrafficPlacementTest, TheFarthestWaypointWinsAndTheLaterOneOnATie) {
    const std::vector<glm::vec3> path{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    EXPECT_EQ(FarthestWaypoint(path, {1, 0, 1}), 2);
    EXPECT_EQ(FarthestWaypoint(path, {9, 0, 9}), 0);
    EXPECT_EQ(FarthestWaypoint(path, {5, 0, 0}), 3) << "2 and 3 are as far: the later one";
    EXPECT_EQ(FarthestWaypoint(path, {5, 0, 5}), 3) << "all four as far";
    EXPECT_EQ(FarthestWaypoint(path, {5, 0, 10}), 1) << "0 and 1 are as far";
}

TEST(TrafficPlacementTest, AJumpBackLandsMidwayBeforeTheFarthestWaypointAndStepsBackWhileOccupied) {
    const std::vector<glm::vec3> path{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const glm::vec3 car{1, 0, 1};  // waypoint 2 is the farthest

    const PathSpot free = PlaceFarFrom(path, car, [](const glm::vec3&) { return false; });
    EXPECT_EQ(free.index, 2);
    EXPECT_EQ(free.position, glm::vec3(10, 0, 5));

    // The middles before 2 and 1 are taken: it steps back to 0, whose middle is on the closing
    // segment from the last waypoint.
    const PathSpot crowded = PlaceFarFrom(path, car, [](const glm::vec3& point) {
        return point == glm::vec3(10, 0, 5) || point == glm::vec3(5, 0, 0);
    });
    EXPECT_EQ(crowded.index, 0);
    EXPECT_EQ(crowded.position, glm::vec3(0, 0, 5));

    // Everything taken: ten steps back from 2 (2 → 1 → 0 → 3 → ... → 0), used without a test.
    int tests = 0;
    const PathSpot full = PlaceFarFrom(path, car, [&](const glm::vec3&) {
        ++tests;
        return true;
    });
    EXPECT_EQ(tests, 10);
    EXPECT_EQ(full.index, 0);
    EXPECT_EQ(full.position, glm::vec3(0, 0, 5));
}

}  // namespace
}  // namespace city_tests
