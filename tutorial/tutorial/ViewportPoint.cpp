/*
 * Turns a world point into camera space, divides by depth and lens extents, then maps -1..1 to
 * 0..1.
 */
#include "tutorial/tutorial/ViewportPoint.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Tutorial {

glm::vec3 WorldToViewportPoint(const engine::Camera& camera, const glm::vec3& world, glm::ivec2 screen) {
    const engine::Transform& transform = camera.GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    // Also keeps a zero depth or height out of the divisions below.
    if (local.z <= 0.0f || screen.x <= 0 || screen.y <= 0) return {0.5f, 0.5f, local.z};
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const float halfHeight = std::tan(glm::radians(camera.SafeLens().fieldOfView) * 0.5f);
    // With a 90 degree lens and aspect 2, local (2, 1, 4) gives 0.25 on both axes, so 0.625
    // returned.
    const glm::vec2 ndc{local.x / (local.z * halfHeight * aspect), local.y / (local.z * halfHeight)};
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

}  // namespace Tutorial
