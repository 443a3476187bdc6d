#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {
struct Material;
}

namespace KelCommon::Utils {

// Slides its renderer's texture by `delta` per second of real time (a moving road, a conveyor).
class ScrollTexture final : public engine::Component {
public:
    glm::vec2 delta{0.0f};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::weak_ptr<engine::Material> mat;  // the renderer's own copy
};

}  // namespace KelCommon::Utils
