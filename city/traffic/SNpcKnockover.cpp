/*
 * Runs the time a member spends knocked over. Enter frees the body, throws it, charges the car and
 * the rating, and starts the respawn timer; Update presses the body down on each step until the
 * timer fires. The timer then moves the member to a far part of its path and hands over to
 * walking, whose Enter restores the heavy drag, the frozen tilt and zero velocity.
 */
#include "city/traffic/SNpcKnockover.h"

#include <glm/geometric.hpp>

#include "city/traffic/KnockoverContact.h"
#include "city/traffic/NpcPlacement.h"
#include "city/traffic/SNpcWalk.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/tasks/EZ.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "presentation/utils/Helpers.h"

namespace City::Traffic {
namespace {

constexpr float kLooseDrag = 0.1f;
constexpr float kLooseAngularDrag = 1.0f;
constexpr float kThrowTorque = 1000.0f;
constexpr float kLyingGravity = 10.0f;

// A random direction: a point inside the unit sphere, made unit length (zero when too short).
glm::vec3 RandomDirection() {
    auto& random = KelCommon::Utils::Helpers::Rnd();
    glm::vec3 point;
    // Corners of the cube are thrown away, as normalising them would favour the diagonals. Draws
    // of (1, 1, 0.5) become (1, 1, 0), whose squared length of 2 is rejected.
    do {
        point = glm::vec3(random.Value(), random.Value(), random.Value()) * 2.0f - 1.0f;
    } while (glm::dot(point, point) > 1.0f);
    const float length = glm::length(point);
    return length > 0.00001f ? point / length : glm::vec3(0.0f);
}

}  // namespace

void SNpcKnockover::Enter(const Car::SignalKnockover& signal) {
    ModelNpc& npc = Context();
    npc.Ragdoll.SetValue(true);
    if (engine::Rigidbody* body = npc.rb.Get()) {
        // Walking freezes tilt and uses heavy drag; left in place, they would stop the tumble and
        // smother the throw.
        body->SetConstraints(engine::RigidbodyConstraint::None);
        body->SetDrag(kLooseDrag);
        body->SetAngularDrag(kLooseAngularDrag);
        // The normal points towards the car, so subtracting it pushes the member away: a normal of
        // (1, 0, 0) and a multiplier of 1 give (-1, 2, 0).
        body->AddForce(npc.forceMultiplier * (2.0f * engine::kWorldUp - ContactNormal(signal)),
                       engine::ForceMode::VelocityChange);
        body->AddTorque(npc.forceMultiplier * kThrowTorque * RandomDirection(), engine::ForceMode::Force);
    }
    // The car keeps the share that the feedback leaves: at 0.5, a speed of 20 drops to 10.
    if (engine::Rigidbody* car = CarBody(signal))
        car->SetVelocity(car->Velocity() * (1.0f - npc.collisionFeedback));
    _rating.Try([&](Core::Rating::IRating& rating) { rating.Update(-npc.collisionPenalty); });
    DamageCar(signal, npc.collisionDamage);

    // The state may be gone before the delay ends, so the task holds it weakly and then does
    // nothing.
    auto self = engine::WeakRef<SNpcKnockover>::To(this);
    KelCommon::Core::EZ::Spawn(npc.GetObject())->Delay(npc.respawnDelay)->Call([self] {
        SNpcKnockover* state = self.Get();
        if (!state) return;
        // The jump does not clear the velocity left from the throw; the walking state's Enter
        // does, so it has to follow.
        state->JumpBack();
        state->ChangeState<SNpcWalk>();
    });
}

void SNpcKnockover::Update() {
    if (engine::Rigidbody* body = Context().rb.Get())
        body->AddForce(glm::vec3(0.0f, -kLyingGravity, 0.0f), engine::ForceMode::Acceleration);
}

void SNpcKnockover::JumpBack() {
    ModelNpc& npc = Context();
    engine::Rigidbody* body = npc.rb.Get();
    if (!body) return;
    // Without a car in the scene, away from where the member lies.
    glm::vec3 player = body->Position();
    if (auto* car = KelCommon::Core::ObservableService<Car::IPlayerCity>::Instance()) {
        if (const engine::Transform* transform = car->Transform().Get()) player = transform->Position();
    }
    const auto& physics = engine::ScenePhysics::For(npc.GetWorld());
    const PathSpot spot = PlaceFarFrom(npc.path, player, [&](const glm::vec3& point) {
        return physics.CheckSphere(point, kPlacementClearance, npc.mask);
    });
    // Index and position must be set before TargetDir, which reads both. It may already move on to
    // the next waypoint when the middle of a short segment lies within the threshold.
    npc.curIndex = spot.index;
    body->SetPosition(spot.position);
    body->SetCentreOfMass(glm::vec3(0.0f));
    body->SetRotation(engine::LookRotation(npc.TargetDir(), engine::kWorldUp));
}

}  // namespace City::Traffic
