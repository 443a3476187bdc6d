#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace KelCommon::Utils {
class Random;
}

namespace City::Traffic {

// Where a traffic member appears on its looped path: on its first frame somewhere along the path,
// and after a knock-over as far from the player as the path allows. `occupied` says whether the
// space around a candidate is taken; each search gives up after a fixed number of extra tries and
// uses its last candidate, so a crowded spot never blocks the game.

// A place on the path and the index of the waypoint to head for from there.
struct PathSpot {
    glm::vec3 position{0.0f};
    int32_t index = 0;
};

inline constexpr int kPlacementRetries = 10;
inline constexpr float kPlacementClearance = 5.0f;

// A point in the first 70 % of a random segment; `index` is the segment's end, drawn from
// 1 .. count - 2, so neither the segment into the last waypoint nor the one closing the loop is
// ever a start (with two waypoints, always the first). The path needs at least two waypoints.
PathSpot DrawStartSpot(const std::vector<glm::vec3>& path, KelCommon::Utils::Random& random);
PathSpot PlaceAtStart(const std::vector<glm::vec3>& path, KelCommon::Utils::Random& random,
                      const std::function<bool(const glm::vec3&)>& occupied);

// The waypoint farthest from `from` in a straight line; the later one on equal distance.
int32_t FarthestWaypoint(const std::vector<glm::vec3>& path, const glm::vec3& from);
// The middle of the segment that ends at the waypoint farthest from `from`, stepping back along
// the path while that middle is occupied. The path needs at least two waypoints.
PathSpot PlaceFarFrom(const std::vector<glm::vec3>& path, const glm::vec3& from,
                      const std::function<bool(const glm::vec3&)>& occupied);

}  // namespace City::Traffic
