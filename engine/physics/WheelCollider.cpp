/*
 * Connects a wheel component to the scene's physics while it is enabled. Torques and steering are
 * kept in the component and also passed to the physics wheel when there is one. Reads ask that
 * wheel and fall back to a default without it.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

void WheelCollider::OnEnabled() {
    _system = &ScenePhysics::For(GetWorld());
    _system->AddWheel(*this);
}

void WheelCollider::OnDisabled() {
    // The system is unset until the first OnEnabled.
    if (_system) _system->RemoveWheel(*this);
}

PhysicsWheel* WheelCollider::Wheel() const {
    return _wheel.Get();
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    return _attached.Get();
}

void WheelCollider::SetMotorTorque(float torque) {
    _motorTorque = torque;
    // Without a physics wheel the value just stays in the field, where MotorTorque still reports
    // it.
    if (PhysicsWheel* wheel = Wheel()) wheel->SetMotorTorque(torque);
}

void WheelCollider::SetBrakeTorque(float torque) {
    _brakeTorque = torque;
    if (PhysicsWheel* wheel = Wheel()) wheel->SetBrakeTorque(torque);
}

void WheelCollider::SetSteerAngle(float degrees) {
    _steerAngle = degrees;
    if (PhysicsWheel* wheel = Wheel()) wheel->SetSteerAngle(degrees);
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (PhysicsWheel* wheel = Wheel()) {
        Pose pose = wheel->WorldPose();
        position = pose.position;
        rotation = pose.rotation;
        return;
    }
    // No physics wheel: the centre offset goes through the object's transform, with no steering or
    // spin added.
    position = GetTransform().TransformPoint(_centre);
    rotation = GetTransform().Rotation();
}

bool WheelCollider::IsGrounded() const {
    PhysicsWheel* wheel = Wheel();
    return wheel && wheel->IsGrounded();
}

float WheelCollider::Rpm() const {
    PhysicsWheel* wheel = Wheel();
    return wheel ? wheel->Rpm() : 0.0f;
}

}  // namespace engine
