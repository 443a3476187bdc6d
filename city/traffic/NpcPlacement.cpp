/*
 * Picks spots on a looped path, for a member's first appearance and for its return after a
 * knock-over. Both searches propose a candidate, ask `occupied` about it and try again up to
 * `kPlacementRetries` times; the first redraws at random, the second steps back one segment at a
 * time. The last of the eleven possible candidates is returned without being tested.
 */
#include "city/traffic/NpcPlacement.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>

#include "presentation/utils/Random.h"

namespace City::Traffic {
namespace {

// Wraps at the start: with four waypoints, the one before index 0 is index 3, so the closing
// segment has a middle as well.
int32_t Previous(int32_t index, std::size_t count) {
    return index == 0 ? static_cast<int32_t>(count) - 1 : index - 1;
}

glm::vec3 MiddleBefore(const std::vector<glm::vec3>& path, int32_t index) {
    return (path[static_cast<std::size_t>(index)] +
            path[static_cast<std::size_t>(Previous(index, path.size()))]) *
           0.5f;
}

}  // namespace

PathSpot DrawStartSpot(const std::vector<glm::vec3>& path, KelCommon::Utils::Random& random) {
    assert(path.size() >= 2 && "a path has at least two waypoints");
    // An empty range (two waypoints) gives its lower bound: always the first segment.
    const int32_t index = random.Next(1, static_cast<int32_t>(path.size()) - 1);
    // On a segment 10 units long, a draw of 0.5 gives the fraction 0.35, a spot 3.5 units from its
    // start.
    const float fraction = std::clamp(random.Value() * 0.7f, 0.0f, 1.0f);
    const glm::vec3& from = path[static_cast<std::size_t>(index) - 1];
    const glm::vec3& to = path[static_cast<std::size_t>(index)];
    return {from + (to - from) * fraction, index};
}

PathSpot PlaceAtStart(const std::vector<glm::vec3>& path, KelCommon::Utils::Random& random,
                      const std::function<bool(const glm::vec3&)>& occupied) {
    PathSpot spot = DrawStartSpot(path, random);
    for (int retry = 0; retry < kPlacementRetries && occupied(spot.position); ++retry)
        spot = DrawStartSpot(path, random);
    return spot;
}

int32_t FarthestWaypoint(const std::vector<glm::vec3>& path, const glm::vec3& from) {
    int32_t farthest = 0;
    // Below any real distance, so the first waypoint is taken even when it lies exactly at `from`.
    float best = -1.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float distance = glm::distance(path[i], from);
        if (distance >= best) {
            best = distance;
            farthest = static_cast<int32_t>(i);
        }
    }
    return farthest;
}

PathSpot PlaceFarFrom(const std::vector<glm::vec3>& path, const glm::vec3& from,
                      const std::function<bool(const glm::vec3&)>& occupied) {
    assert(path.size() >= 2 && "a path has at least two waypoints");
    PathSpot spot;
    spot.index = FarthestWaypoint(path, from);
    spot.position = MiddleBefore(path, spot.index);
    for (int retry = 0; retry < kPlacementRetries && occupied(spot.position); ++retry) {
        // Index and position change together, so the member still heads for the end of the segment
        // it stands on. From index 1 the search goes to 0, then to the last waypoint.
        spot.index = Previous(spot.index, path.size());
        spot.position = MiddleBefore(path, spot.index);
    }
    return spot;
}

}  // namespace City::Traffic
