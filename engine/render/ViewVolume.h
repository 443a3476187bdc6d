#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine {

// The six planes of a view volume, from its view-projection matrix: a point p is inside a plane
// when dot(plane.xyz, p) + plane.w >= 0 (the planes are not normalised).
inline std::array<glm::vec4, 6> ViewPlanes(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);
    return {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

// True when the sphere lies wholly on the outer side of the plane.
inline bool SphereOutside(const glm::vec4& plane, glm::vec3 centre, float radius) {
    return glm::dot(glm::vec3(plane), centre) + plane.w < -radius * glm::length(glm::vec3(plane));
}

// The largest scale a model matrix gives any axis: a bounding sphere's radius grows by it.
inline float MaxScale(const glm::mat4& m) {
    return std::sqrt(
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace engine
