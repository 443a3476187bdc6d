#include "engine/render/Camera.h"

namespace engine {

SceneView Camera::ViewFor(const glm::mat4& cameraToWorld, float aspect) const {
    // Scale would squash the view; only position and rotation count.
    glm::mat4 rigid = cameraToWorld;
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(glm::vec3(rigid[axis]));
        if (length > 1e-6f) rigid[axis] /= length;
    }
    SceneView view = MakeSceneView(rigid, fieldOfView, aspect, nearPlane, farPlane);
    view.clearColor = clearColor;
    view.clear = clear;
    return view;
}

}  // namespace engine
