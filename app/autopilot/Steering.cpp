/*
 * Reduces 3D positions to x and z, so height never affects the heading or stick.
 */
#include "app/autopilot/Steering.h"

#include <algorithm>
#include <cmath>

namespace app {

float HeadingError(const glm::vec3& forward, const glm::vec3& position, const glm::vec3& target) {
    const glm::vec2 f{forward.x, forward.z};
    const glm::vec2 d{target.x - position.x, target.z - position.z};
    if (glm::length(f) < 1e-6f || glm::length(d) < 1e-6f) return 0.0f;
    // Facing +z with the target towards +x gives atan2(1, 0), a positive quarter turn.
    return std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d));
}

Stick WalkStick(const glm::vec3& position, const glm::vec3& target, float arriveDistance) {
    const glm::vec2 d{target.x - position.x, target.z - position.z};
    const float distance = glm::length(d);
    // The negated test also lets go when the distance is NaN.
    if (!(distance > arriveDistance)) return Stick{0.0f};
    return d / distance;
}

float SteerStick(float headingError, float fullLockError) {
    if (!std::isfinite(headingError) || !(fullLockError > 0.0f)) return 0.0f;
    // The cube root undoes the car's cubing: an eighth of full lock gives 0.5, which cubes back to
    // 0.125.
    return std::cbrt(std::clamp(headingError / fullLockError, -1.0f, 1.0f));
}

}  // namespace app
