#pragma once

#include <glm/glm.hpp>

namespace app {

// The stick a thumb would hold: x left/right, y up/down, each in [-1, 1].
using Stick = glm::vec2;

// The signed turn, in radians, from `forward` to the direction of `target` seen from `position`,
// on the ground plane: positive turns +z towards +x, as a positive yaw does.
float HeadingError(const glm::vec3& forward, const glm::vec3& position, const glm::vec3& target);

// The walker walks where the stick points (x to world x, y to world z): point it at the target,
// or let go once there.
Stick WalkStick(const glm::vec3& position, const glm::vec3& target, float arriveDistance);

// The car steers with the stick's x cubed, so the x that gives a steer in proportion to the
// heading error, reaching full lock at `fullLockError` radians.
float SteerStick(float headingError, float fullLockError);

}  // namespace app
