/*
 * Each physics step turns the stick axes into motor torque, brake torque and steering for the
 * wheels found under the car's object. Collisions arrive separately and feed the hit count and the
 * log.
 */
#include "app/sandbox/SandboxCar.h"

#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace app {

void SandboxCar::OnPhysicsStep() {
    const engine::Input* input = engine::Input::Of(GetWorld());
    float throttle = input ? input->GetAxis("Vertical") : 0.0f;
    float steer = input ? input->GetAxis("Horizontal") : 0.0f;

    // Pulling the stick against the way the car rolls brakes before it reverses.
    float forwardSpeed = 0.0f;
    if (auto* body = GetObject().FindComponent<engine::Rigidbody>())
        forwardSpeed = glm::dot(body->Velocity(), GetTransform().Forward());
    // Opposite signs make the product negative: rolling at 5 m/s with throttle -0.6 gives -3, so
    // each wheel brakes at 900 with no motor torque. At 0.5 m/s or less the motor takes over,
    // which lets the car reverse.
    bool braking = std::abs(forwardSpeed) > 0.5f && throttle * forwardSpeed < 0.0f;

    for (auto* wheel : GetObject().FindComponentsInChildren<engine::WheelCollider>()) {
        wheel->SetMotorTorque(braking ? 0.0f : throttle * motorTorque);
        wheel->SetBrakeTorque(braking ? brakeTorque * std::abs(throttle) : 0.0f);
        // Measured in the car's own frame, so the test holds whichever way the car faces.
        bool front = GetTransform().InverseTransformPoint(wheel->GetTransform().Position()).z > 0.0f;
        wheel->SetSteerAngle(front ? steer * maxSteerAngle : 0.0f);
    }
}

void SandboxCar::OnCollision(const engine::Collision& collision) {
    float speed = glm::length(collision.relativeVelocity);
    // Softer knocks are neither counted nor logged.
    if (speed < logImpactsAbove) return;
    ++_hits;
    const engine::SceneObject* other = collision.Object();
    char line[160];
    std::snprintf(line, sizeof line, "sandbox: the car hit %s at %.1f m/s",
                  other ? other->Name().c_str() : "something", static_cast<double>(speed));
    engine::Log::Info(line);
}

}  // namespace app
