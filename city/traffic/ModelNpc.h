#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/fsm/Fsm.h"
#include "core/interfaces/IKnockable.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace City::Traffic {

// A member of the city's traffic: walks its looped path with forces on its rigid body, holds
// still while something is in front of it, and flies off when the car rams it, coming back
// later at the part of its path farthest from the player. Its states do the work; this
// component holds the tuning, the observables its views bind to and the path arithmetic.
class ModelNpc final : public engine::Component, public Car::IKnockable {
public:
    using NpcFsm = KelCommon::Core::Fsm<ModelNpc>;

    ModelNpc();

    std::unique_ptr<KelCommon::Core::IFsm> FSM;
    int32_t curIndex = 0;
    std::vector<glm::vec3> path;  // world positions, looped
    float walkSpeed = 0.1f;
    float waypointThreshold = 2.0f;
    float rotationSpeed = 5.0f;
    float forceMultiplier = 1.0f;
    float collisionDamage = 0.05f;
    engine::WeakRef<engine::Transform> raycastLeft;
    engine::WeakRef<engine::Transform> raycastCenter;
    engine::WeakRef<engine::Transform> raycastRight;
    engine::LayerMask mask = 0;
    float distance = 1.0f;
    KelCommon::Core::ObservableData<float> Speed{0.0f};
    KelCommon::Core::ObservableData<bool> Ragdoll{false};
    engine::WeakRef<engine::Rigidbody> rb;
    int64_t holdTime = 0;
    bool hold = false;
    float collisionFeedback = 0.5f;
    float respawnDelay = 1.5f;
    int32_t collisionPenalty = 1;

    // The level direction to the waypoint being approached; moves on to the next waypoint
    // (looping) once within `waypointThreshold`. Zero when standing on it.
    glm::vec3 TargetDir();
    // Whether something on `mask` is in front; the rays are cast at most once every 4 frames.
    bool Hold();

    // The state machine gets it; only walking reacts.
    void Signal(const Car::SignalKnockover& signal) override;
    using Car::IKnockable::Signal;

    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

    // Whether the path and the rigid body let the member move; false after a set-up that found
    // them wanting (the errors are logged then).
    bool IsReady() const { return FSM != nullptr; }

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    bool CheckSetUp();
    bool CastRay(const engine::WeakRef<engine::Transform>& origin, float length) const;

    KelCommon::Core::PropertyTable _properties;
};
KEL_TYPE_NAME(ModelNpc, "City.Traffic.ModelNpc")

}  // namespace City::Traffic
