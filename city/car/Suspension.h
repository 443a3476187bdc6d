#pragma once

#include <glm/vec3.hpp>

#include "engine/base/Trackable.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace City::Car {

// Keeps a visible wheel on its wheel collider's pose (steering and spin), at most 60 times a
// second of real time, since the eye sees no more and physics may step faster.
class Suspension final : public engine::Component {
public:
    // Keep the wheel turned with the car instead of the steering (and without its spin).
    bool cancelSteerAngle = false;
    engine::WeakRef<engine::SceneObject> wheelModel;
    engine::WeakRef<engine::WheelCollider> _wheelCollider;
    // A fixed turn of the wheel model after the pose, Euler degrees: for models built on their side.
    glm::vec3 localRotOffset{0.0f};
    float lastUpdate = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
};

}  // namespace City::Car
