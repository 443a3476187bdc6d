#pragma once

#include <cstdint>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentFactory;
class PhysicsWheel;
class Rigidbody;
class ScenePhysics;

// One wheel of the rigid body above it (on an ancestor object), over Bullet's raycast vehicle.
// The suspension hangs straight down from the object's position plus `centre`. Torques are in
// newton-metres, the steer angle in degrees (positive turns right). See docs/physics.md.
class WheelCollider final : public Component {
public:
    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float torque);
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float torque);
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees);

    // The wheel's centre and rotation (steering and spin) after the last physics step; the
    // object's own pose while it is not on a body.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    bool IsGrounded() const;
    float Rpm() const;

    float Radius() const { return _radius; }
    Rigidbody* AttachedRigidbody() const;
    PhysicsWheel* Wheel() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ScenePhysics;
    friend void RegisterPhysicsComponents(ComponentFactory& factory);

    glm::vec3 _centre{0.0f};
    float _radius = 0.35f;
    float _suspensionDistance = 0.3f;
    float _spring = 35000.0f;
    float _damper = 4500.0f;
    float _frictionSlip = 1.5f;
    float _rollInfluence = 0.1f;
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;

    ScenePhysics* _system = nullptr;
    WeakRef<PhysicsWheel> _wheel;
    WeakRef<Rigidbody> _attached;
    std::uint64_t _stamp = 0;
};

}  // namespace engine
