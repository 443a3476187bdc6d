/*
 * Rotates by speed times frame time: 360 degrees per second over a 1/60 s frame is 6 degrees.
 */
#include "presentation/scene/ZSpin.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace KelCommon::Utils {

void ZSpin::OnFrame() {
    // A zero axis has no direction, and normalizing it would divide by zero.
    if (glm::length(axis) <= 0.0f) return;
    const float angle = glm::radians(degreesPerSecond * GetTime().DeltaTime());
    GetTransform().RotateLocal(glm::angleAxis(angle, glm::normalize(axis)));
}

}  // namespace KelCommon::Utils
