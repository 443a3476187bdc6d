#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "presentation/binders/ZBindAbstract.h"

namespace City::UI {

// A gauge needle: the bound value turns its object about the backward axis, value × `multiplier`
// degrees (with the default a value of 1 is a quarter turn), easing there every frame.
class ZBindRotation final : public KelCommon::Binders::ZBindAbstract<float, engine::Transform> {
public:
    float multiplier = 90.0f;
    // Where the needle is heading; set by the bound value.
    glm::quat targetVal{1.0f, 0.0f, 0.0f, 0.0f};

    // The share of the remaining turn taken per second of frame time.
    static constexpr float kEaseRate = 10.0f;

protected:
    void SetValue(const float& value) override;
    void OnFrame() override;
};

}  // namespace City::UI
