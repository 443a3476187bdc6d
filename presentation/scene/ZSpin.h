#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace KelCommon::Utils {

// Turns its object steadily about one of its own axes (a coin in flight, a sign on a roof).
class ZSpin final : public engine::Component {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 360.0f;

protected:
    void OnFrame() override;
};

}  // namespace KelCommon::Utils
