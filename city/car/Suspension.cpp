/*
 * Copies the simulated pose of a wheel collider to a separate visible model. The collider is
 * looked up on the first frame, and each physics step then either returns early or places the
 * model anew.
 */
#include "city/car/Suspension.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Rotations.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace City::Car {

namespace {
constexpr float kRefreshSeconds = 0.016666668f;
}

void Suspension::OnFirstFrame() {
    lastUpdate = static_cast<float>(GetTime().RealTimeSinceStartup());
    _wheelCollider =
        engine::WeakRef<engine::WheelCollider>::To(GetObject().FindComponent<engine::WheelCollider>());
}

void Suspension::OnPhysicsStep() {
    const float now = static_cast<float>(GetTime().RealTimeSinceStartup());
    // Physics steps that follow within a sixtieth of a second of real time are skipped.
    if (now - lastUpdate < kRefreshSeconds) return;
    lastUpdate = now;
    engine::SceneObject* model = wheelModel.Get();
    const engine::WheelCollider* wheel = _wheelCollider.Get();
    if (!model || !wheel) return;

    glm::vec3 position;
    glm::quat rotation;
    wheel->GetWorldPose(position, rotation);
    engine::Transform& shown = model->GetTransform();
    const engine::SceneObject* parent = GetObject().Parent();
    if (cancelSteerAngle && parent)
        shown.SetRotation(parent->GetTransform().Rotation());
    else
        shown.SetRotation(rotation);
    // Multiplied on the right, the offset turns the model about its own axes. It does not add up
    // over the steps, because the rotation was set afresh just above.
    shown.SetLocalRotation(shown.LocalRotation() * engine::EulerDegrees(localRotOffset));
    shown.SetPosition(position);
}

}  // namespace City::Car
