#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

Camera::Lens Camera::SafeLens() const {
    // A lens no projection can be made from (no field of view, planes out of order, NaN) still
    // gives a picture: the nearest workable one.
    Lens lens;
    lens.fieldOfView =
        std::isfinite(fieldOfView) ? std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView) : 60.0f;
    lens.nearPlane = std::isfinite(nearPlane) && nearPlane > kMinNearPlane ? nearPlane : kMinNearPlane;
    lens.farPlane = std::isfinite(farPlane) && farPlane > lens.nearPlane
                        ? farPlane
                        : std::max(500.0f, lens.nearPlane * 2.0f);
    return lens;
}

SceneView Camera::ViewFor(const glm::mat4& cameraToWorld, float aspect) const {
    // Scale would squash the view; only position and rotation count.
    glm::mat4 rigid = cameraToWorld;
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(glm::vec3(rigid[axis]));
        if (length > 1e-6f) rigid[axis] /= length;
    }
    const Lens lens = SafeLens();
    SceneView view = MakeSceneView(rigid, lens.fieldOfView, aspect, lens.nearPlane, lens.farPlane);
    view.clearColor = clearColor;
    view.clear = clear;
    return view;
}

}  // namespace engine
