#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "presentation/binders/ZBindAbstract.h"

namespace City::Traffic {

// Spins a wheel with the speed it is bound to (a traffic member's Speed): `multiplier` × 1000
// degrees per second per unit of speed, about its local `axis`.
class ZWheelRotator final : public KelCommon::Binders::ZBindAbstract<float, engine::Transform> {
public:
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float multiplier = 1.0f;
    float _speed = 0.0f;

protected:
    void SetValue(const float& value) override { _speed = value; }
    void OnFirstFrame() override;
    void OnAfterFrame() override;
};

}  // namespace City::Traffic
