#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace Tutorial {

// Where a world point appears in `camera`'s view of a `screen`-sized frame: x and y from 0 at the
// bottom-left to 1 at the top-right, z the distance in front of the camera (0 or less: behind it,
// where x and y mean nothing).
glm::vec3 WorldToViewportPoint(const engine::Camera& camera, const glm::vec3& world, glm::ivec2 screen);

}  // namespace Tutorial
