#include "city/traffic/SNpcWalk.h"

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
    // Held, no force: the drag stops the member where it is.
    if (held) return;
    const glm::vec3 direction = npc.TargetDir();
    // Standing right on a waypoint gives no direction: keep facing the way it was going.
    if (direction != glm::vec3(0.0f)) {
        const glm::quat look = engine::LookRotation(direction, engine::kWorldUp);
        const float t = npc.rotationSpeed * npc.GetTime().FixedDeltaTime();
        body->SetRotation(glm::normalize(glm::slerp(body->Rotation(), look, t)));
    }
    const glm::vec3 forward = body->Rotation() * engine::kWorldForward;
    body->AddForce(forward * (npc.walkSpeed * (1.0f + 0.1f * perlin())), engine::ForceMode::Force);
    body->AddForce(glm::vec3(0.0f, -kWalkGravity, 0.0f), engine::ForceMode::Acceleration);
}

void SNpcWalk::Signal(const Car::SignalKnockover& signal) {
    ChangeState<SNpcKnockover>(signal);
}

}  // namespace City::Traffic
