/*
 * Turns the car's throttle and steering into wheel torque, wheel angles and body lean at each
 * physics step. Afterwards it limits speed and spin, rights the car a little and charges the fuel.
 * OnAlive must have found both the rigid body and the ModelPlayerCar on the same object, or the
 * step does nothing.
 */
#include "city/car/WheelVehicle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "city/car/ModelPlayerCar.h"
#include "engine/log/Log.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace City::Car {

namespace {

// The easing factors and this brake apply per physics step, so their effect per second depends on
// the step rate. At 0.95 the speed halves in about 14 steps.
constexpr float kRollingBrake = 0.95f;
constexpr float kMotorTorque = 1000.0f;  // N·m per drive wheel at full throttle
constexpr float kSteerEase = 0.1f;
constexpr float kLeanPerSteerDegree = 0.2f;
constexpr float kLeanEase = 0.01f;
constexpr float kSpinLimit = 3.0f;  // radians per second
constexpr float kUprightEase = 0.01f;
// What the wheels hold from set-up until the first physics step drives them.
constexpr float kIdleTorque = 0.0001f;

// Shortens without changing direction: (6, 8, 0) with a limit of 5 becomes (3, 4, 0). A zero
// vector is returned as it is, without a division.
glm::vec3 CappedLength(const glm::vec3& v, float limit) {
    const float length = glm::length(v);
    return length > limit ? v * (limit / length) : v;
}

}  // namespace

void WheelVehicle::OnAlive() {
    engine::SceneObject& object = GetObject();
    _rb = engine::WeakRef<engine::Rigidbody>::To(object.FindComponent<engine::Rigidbody>());
    if (engine::Rigidbody* rb = _rb.Get())
        rb->SetCentreOfMass(glm::vec3(0.0f));
    else
        engine::Log::Error("WheelVehicle on \"" + object.Name() + "\": no Rigidbody on the car object");
    _car = engine::WeakRef<ModelPlayerCar>::To(object.FindComponent<ModelPlayerCar>());
    if (!_car)
        engine::Log::Error("WheelVehicle on \"" + object.Name() + "\": no ModelPlayerCar on the car object");
    _wheels.clear();
    for (engine::WheelCollider* wheel : object.FindComponentsInChildren<engine::WheelCollider>()) {
        wheel->SetMotorTorque(kIdleTorque);
        wheel->SetBrakeTorque(0.0f);
        _wheels.push_back(engine::WeakRef<engine::WheelCollider>::To(wheel));
    }
}

void WheelVehicle::OnPhysicsStep() {
    engine::Rigidbody* rb = _rb.Get();
    const ModelPlayerCar* car = _car.Get();
    if (!rb || !car) return;

    engine::Transform& transform = GetTransform();
    const glm::quat rotation = transform.Rotation();
    // The inverse rotation brings the world velocity into the car's own axes, where z points
    // forward; a negative value means rolling backwards.
    const float forwardSpeed = (glm::inverse(rotation) * rb->Velocity()).z;
    const float throttle = car->Throttle();
    const float steer = car->Steer() * steerAngle;

    if (engine::Transform* lean = body.Get()) {
        // A steer of 30 degrees aims for a lean of 6, approached by a hundredth of the way per
        // step.
        const glm::quat target =
            glm::angleAxis(glm::radians(steer * kLeanPerSteerDegree), glm::vec3(0, 0, 1));
        lean->SetLocalRotation(engine::Nlerp(lean->LocalRotation(), target, kLeanEase));
    }
    for (const auto& ref : turnWheel)
        if (engine::WheelCollider* wheel = ref.Get())
            wheel->SetSteerAngle(wheel->SteerAngle() + (steer - wheel->SteerAngle()) * kSteerEase);

    // The product is zero or negative when the throttle is released, the car stands, or it is
    // driven against its motion, so changing direction brakes first.
    if (forwardSpeed * throttle <= 0.0f) rb->SetVelocity(rb->Velocity() * kRollingBrake);
    for (const auto& ref : driveWheel)
        if (engine::WheelCollider* wheel = ref.Get()) wheel->SetMotorTorque(throttle * kMotorTorque);

    rb->SetVelocity(CappedLength(rb->Velocity(), speedLimit));
    rb->SetAngularVelocity(CappedLength(rb->AngularVelocity(), kSpinLimit));

    // Keeping only w and y leaves the turn about the vertical axis, so the blend below takes out
    // pitch and roll a little at a time and preserves the heading.
    const glm::quat heading(rotation.w, 0.0f, rotation.y, 0.0f);
    // Through the transform, as a teleport does: the body picks it up with any move of the
    // transform made since the last step (a respawn), where the body's own setter would undo it.
    transform.SetRotation(engine::Nlerp(rotation, heading, kUprightEase));

    if (throttle != 0.0f) {
        if (Core::Garage::IGarage* garage = _vehicle.Instance()) {
            KelCommon::Core::ObservableData<float> gas = garage->Gas();
            // The square makes reverse cost fuel too, and light throttle cost little: -0.5 uses a
            // quarter of what full throttle does.
            gas.SetValue(gas.Value() - GasWaste * throttle * throttle);
        }
    }
}

}  // namespace City::Car
