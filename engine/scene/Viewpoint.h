#pragma once

#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where the scene is seen from this frame: the eye and the way it looks.
struct Viewpoint {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

// Beyond this many metres from the eye a figure is a few pixels tall on a phone.
constexpr float kFarFromViewMetres = 40.0f;
// Behind the eye and further than this, a figure is out of the picture.
constexpr float kBehindViewMetres = 15.0f;

// Whether work for something at `position` can be done less often because nobody would see the
// difference: far from the eye, or behind it. With no viewpoint everything is near.
inline bool FarFromView(const std::optional<Viewpoint>& view, const glm::vec3& position) {
    if (!view) return false;
    const glm::vec3 offset = position - view->position;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared > kFarFromViewMetres * kFarFromViewMetres) return true;
    return distanceSquared > kBehindViewMetres * kBehindViewMetres && glm::dot(offset, view->forward) < 0.0f;
}

}  // namespace engine
