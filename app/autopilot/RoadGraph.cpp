/*
 * Builds a street grid from bare junction positions, working on the x-z plane and ignoring height.
 * The constructor links junctions once; the queries then only read _junctions and _links, which
 * share their indices. Route snaps both ends to their nearest junctions and searches the links
 * between them, while NearestStreetPoint projects onto the links themselves.
 */
#include "app/autopilot/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

namespace app {
namespace {

// How far off the straight line a neighbour may sit and still count as straight ahead.
constexpr float kAlignment = 1.5f;
// How much longer than the shortest street a street may be.
constexpr float kLongestStreet = 1.25f;

}  // namespace

RoadGraph::RoadGraph(std::vector<glm::vec3> junctions) : _junctions(std::move(junctions)) {
    _links.resize(_junctions.size());
    std::vector<std::vector<std::pair<std::size_t, float>>> candidates(_junctions.size());
    float shortest = std::numeric_limits<float>::max();
    const glm::vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (std::size_t i = 0; i < _junctions.size(); ++i) {
        for (const glm::vec2& dir : directions) {
            std::optional<std::size_t> best;
            float bestAlong = std::numeric_limits<float>::max();
            for (std::size_t j = 0; j < _junctions.size(); ++j) {
                const glm::vec2 d{_junctions[j].x - _junctions[i].x, _junctions[j].z - _junctions[i].z};
                const float along = glm::dot(d, dir);
                const float across = std::abs(d.x * dir.y - d.y * dir.x);
                // Keeps the closest junction in a narrow lane along the axis. From (0, 0) heading
                // +x, (20, 1) beats (40, 0), while (20, 2) lies outside the lane.
                if (j == i || along <= kAlignment || across > kAlignment || along >= bestAlong) continue;
                best = j;
                bestAlong = along;
            }
            if (!best) continue;
            candidates[i].emplace_back(*best, bestAlong);
            // The shortest length is known only after every junction is scanned, so links are
            // filtered in a second pass: with 20 as the shortest, 25 stays and 40 goes.
            shortest = std::min(shortest, bestAlong);
        }
    }
    // A street is about one block long: a longer link would jump a missing junction.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        for (const auto& [j, length] : candidates[i])
            if (length <= kLongestStreet * shortest) _links[i].push_back(j);
}

// Empty only when there are no junctions; on a tie the lower index wins.
std::optional<std::size_t> RoadGraph::Nearest(const glm::vec3& point) const {
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _junctions.size(); ++i) {
        const float d = glm::length(glm::vec2{_junctions[i].x - point.x, _junctions[i].z - point.z});
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Without links the point comes back unchanged.
glm::vec3 RoadGraph::NearestStreetPoint(const glm::vec3& point) const {
    glm::vec3 best = point;
    float bestDistance = std::numeric_limits<float>::max();
    const glm::vec2 p{point.x, point.z};
    for (std::size_t i = 0; i < _junctions.size(); ++i) {
        for (std::size_t j : _links[i]) {
            const glm::vec2 a{_junctions[i].x, _junctions[i].z};
            const glm::vec2 b{_junctions[j].x, _junctions[j].z};
            const glm::vec2 ab = b - a;
            // The clamp keeps the projection between the two junctions: on a street from (0, 0) to
            // (20, 0), the point (25, 3) gives t = 1.25, cut to 1, hence (20, 0). The division is
            // sound because linked junctions lie more than kAlignment apart.
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const glm::vec2 on = a + t * ab;
            const float d = glm::length(p - on);
            if (d < bestDistance) {
                bestDistance = d;
                best = {on.x, point.y, on.y};
            }
        }
    }
    return best;
}

std::vector<glm::vec3> RoadGraph::Route(const glm::vec3& from, const glm::vec3& to) const {
    const std::optional<std::size_t> start = Nearest(from);
    const std::optional<std::size_t> goal = Nearest(to);
    if (!start || !goal) return {};
    // Breadth first: the streets of a grid are all about as long.
    std::vector<std::size_t> previous(_junctions.size(), _junctions.size());
    std::deque<std::size_t> open{*start};
    // The junction count is no valid index, so it marks a junction as unreached; the start is its
    // own predecessor, which keeps the search from entering it again.
    previous[*start] = *start;
    while (!open.empty() && previous[*goal] == _junctions.size()) {
        const std::size_t at = open.front();
        open.pop_front();
        for (std::size_t next : _links[at]) {
            if (previous[next] != _junctions.size()) continue;
            previous[next] = at;
            open.push_back(next);
        }
    }
    // Streets that don't connect the two ends give an empty route, just as an empty graph does.
    if (previous[*goal] == _junctions.size()) return {};
    // Walked back from the goal, then turned round.
    std::vector<glm::vec3> route;
    for (std::size_t at = *goal; at != *start; at = previous[at]) route.push_back(_junctions[at]);
    // The loop stops short of the start, so it is added here; when both ends share a junction, the
    // route is that one point.
    route.push_back(_junctions[*start]);
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace app
