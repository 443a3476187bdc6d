#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace Core::View {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The ray from `camera` through a screen point (render pixels from the bottom-left, y up) of a
// `screen`-sized frame.
Ray ScreenPointToRay(const engine::Camera& camera, glm::vec2 pixels, glm::ivec2 screen);

}  // namespace Core::View
