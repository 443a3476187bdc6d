/*
 * Turns a screen point into a world-space ray by placing it on a plane one unit ahead of the
 * camera and rotating that into the world.
 */
#include "presentation/camera/ScreenRay.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Core::View {

Ray ScreenPointToRay(const engine::Camera& camera, glm::vec2 pixels, glm::ivec2 screen) {
    const engine::Transform& transform = camera.GetTransform();
    Ray ray;
    ray.origin = transform.Position();
    // A frame without area would mean dividing by zero below, so the ray runs straight ahead.
    if (screen.x <= 0 || screen.y <= 0) {
        ray.direction = transform.Forward();
        return ray;
    }
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const glm::vec2 ndc = pixels / glm::vec2(screen) * 2.0f - 1.0f;
    // On a 200x100 frame with a 90 degree vertical field of view, pixel (150, 50) has ndc (0.5, 0)
    // and gives (1, 0, 1).
    const glm::vec3 local{ndc.x * halfHeight * aspect, ndc.y * halfHeight, 1.0f};
    ray.direction = glm::normalize(transform.Rotation() * local);
    return ray;
}

}  // namespace Core::View
