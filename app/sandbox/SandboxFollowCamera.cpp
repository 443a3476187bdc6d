/*
 * Places the camera at an offset turned by the target's heading, snapping there on the first frame
 * and easing afterwards.
 */
#include "app/sandbox/SandboxFollowCamera.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/Rotations.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace app {

glm::vec3 SandboxFollowCamera::Goal() const {
    glm::vec3 forward = target->Forward();
    forward.y = 0.0f;
    // A target pointing straight up or down has no heading, and normalizing a zero vector would
    // give NaN.
    if (glm::length(forward) < 1e-4f) forward = {0.0f, 0.0f, 1.0f};
    forward = glm::normalize(forward);
    glm::vec3 right{forward.z, 0.0f, -forward.x};
    return target->Position() + right * offset.x + glm::vec3(0.0f, offset.y, 0.0f) + forward * offset.z;
}

void SandboxFollowCamera::OnFirstFrame() {
    if (!target) return;
    GetTransform().SetPosition(Goal());
    GetTransform().LookAt(target->Position());
}

void SandboxFollowCamera::OnAfterFrame() {
    if (!target) return;
    // Exponential easing keeps the pace independent of frame rate: at smoothing 4, a quarter
    // second covers about 63% of the gap.
    float blend = 1.0f - std::exp(-smoothing * GetTime().UnscaledDeltaTime());
    GetTransform().SetPosition(glm::mix(GetTransform().Position(), Goal(), blend));
    GetTransform().LookAt(target->Position() + glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace app
