#include "city/traffic/SNpcWalk.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "city/traffic/SNpcKnockover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "presentation/utils/Helpers.h"

namespace City::Traffic {
namespace {

constexpr float kWalkingSpeedValue = 0.5f;
constexpr float kWalkDrag = 20.0f;
// Extra weight that keeps a walker on the ground, whatever its mass.
constexpr float kWalkGravity = 20.0f;

// Turns the body from `from` to `to` within the coming step by its angular velocity rather than
// by setting its rotation: a rotation set by hand is a teleport, which the renderer draws without
// blending between steps, so a walker would turn in 50 Hz jerks on a 60 Hz screen. The walking
// drag takes its share of the spin before the step, so it is added on top.
void TurnOverNextStep(engine::Rigidbody& body, const glm::quat& from, const glm::quat& to, float dt) {
    glm::quat delta = to * glm::inverse(from);
    if (delta.w < 0.0f) delta = -delta;
    const float angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    const float sine = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
    if (angle < 1e-6f || sine < 1e-6f || dt <= 0.0f) {
        body.SetAngularVelocity(glm::vec3(0.0f));
        return;
    }
    const glm::vec3 axis = glm::vec3(delta.x, delta.y, delta.z) / sine;
    body.SetAngularVelocity(axis * (angle / dt) * (1.0f + body.AngularDrag() * dt));
}

}  // namespace

SNpcWalk::SNpcWalk() : perlin(KelCommon::Utils::Helpers::GetPerlinSequence()) {}

void SNpcWalk::Enter() {
    ModelNpc& npc = Context();
    npc.Ragdoll.SetValue(false);
    engine::Rigidbody* body = npc.rb.Get();
    if (!body) return;
    body->SetDrag(kWalkDrag);
    body->SetAngularDrag(kWalkDrag);
    body->SetConstraints(static_cast<std::uint32_t>(engine::RigidbodyConstraint::FreezeRotationX) |
                         static_cast<std::uint32_t>(engine::RigidbodyConstraint::FreezeRotationZ));
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}

void SNpcWalk::Update() {
    ModelNpc& npc = Context();
    engine::Rigidbody* body = npc.rb.Get();
    if (!body) return;
    const bool held = npc.Hold();
    npc.Speed.SetValue(held ? 0.0f : kWalkingSpeedValue);
    // Held, no force: the drag stops the member where it is, and it stops turning too.
    if (held) {
        body->SetAngularVelocity(glm::vec3(0.0f));
        return;
    }
    const glm::quat current = body->Rotation();
    glm::quat heading = current;
    const glm::vec3 direction = npc.TargetDir();
    // Standing right on a waypoint gives no direction: keep facing the way it was going.
    if (direction != glm::vec3(0.0f)) {
        const glm::quat look = engine::LookRotation(direction, engine::kWorldUp);
        heading =
            glm::normalize(glm::slerp(current, look, npc.rotationSpeed * npc.GetTime().FixedDeltaTime()));
    }
    TurnOverNextStep(*body, current, heading, npc.GetTime().FixedDeltaTime());
    const glm::vec3 forward = heading * engine::kWorldForward;
    body->AddForce(forward * (npc.walkSpeed * (1.0f + 0.1f * perlin())), engine::ForceMode::Force);
    body->AddForce(glm::vec3(0.0f, -kWalkGravity, 0.0f), engine::ForceMode::Acceleration);
}

void SNpcWalk::Signal(const Car::SignalKnockover& signal) {
    ChangeState<SNpcKnockover>(signal);
}

}  // namespace City::Traffic
