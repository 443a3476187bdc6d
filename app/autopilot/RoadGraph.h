#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// The city's street junctions and the streets between them, for finding a way by road: a
// junction links to the nearest junction straight ahead in each of the four directions.
class RoadGraph {
public:
    explicit RoadGraph(std::vector<glm::vec3> junctions);

    bool Empty() const { return _junctions.empty(); }
    // The junctions to pass, in order, from the one nearest `from` to the one nearest `to`; empty
    // when there are none or no street leads there.
    std::vector<glm::vec3> Route(const glm::vec3& from, const glm::vec3& to) const;
    // The point of the street network nearest `point`: on the centre line of its nearest street;
    // `point` itself when there are no streets.
    glm::vec3 NearestStreetPoint(const glm::vec3& point) const;

private:
    std::optional<std::size_t> Nearest(const glm::vec3& point) const;

    std::vector<glm::vec3> _junctions;
    std::vector<std::vector<std::size_t>> _links;
};

}  // namespace app
