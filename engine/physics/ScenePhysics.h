#pragma once

#include <limits>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Systems.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class WheelCollider;
class World;

// The physics of a scene: a PhysicsWorld whose bodies, colliders, wheels and characters are the
// physics components of the world's objects. Each fixed step it takes what game code moved from
// the transforms, steps Bullet once, writes the bodies' poses back, then sends trigger enter/exit
// and new collisions to the components of both objects (and of their bodies' objects).
// Added to a world by the first physics component that comes alive there (or by hand).
class ScenePhysics final : public WorldSystem, public PhysicsSystem {
public:
    explicit ScenePhysics(World& world);
    ~ScenePhysics() override;
    ScenePhysics(const ScenePhysics&) = delete;
    ScenePhysics& operator=(const ScenePhysics&) = delete;

    // The world's physics, added on first use.
    static ScenePhysics& For(World& world);

    PhysicsWorld& GetPhysicsWorld() { return _physics; }
    const PhysicsWorld& GetPhysicsWorld() const { return _physics; }
    void StepPhysics(float fixedDeltaTime) override;

    // Queries over the scene's colliders -------------------------------------------------------
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                 float maxDistance = kNoLimit, LayerMask mask = kAllLayersMask,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         LayerMask mask = kAllLayersMask,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool CheckSphere(const glm::vec3& centre, float radius, LayerMask mask = kAllLayersMask,
                     QueryTriggers triggers = QueryTriggers::Ignore) const;

    // For the physics components ---------------------------------------------------------------
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Re-reads its place and trigger flag, and its shape when that changed.
    void RefreshCollider(Collider& collider, bool shapeChanged);
    void AddCharacter(CharacterController& controller);
    void RemoveCharacter(CharacterController& controller);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void RefreshWheel(WheelCollider& wheel);
    // After a body was teleported or its pose set: the transform follows at once.
    void WriteBack(Rigidbody& rigidbody);

private:
    struct PendingTrigger;
    struct PendingCollision;

    Rigidbody* NearestBody(const SceneObject& object) const;
    void Rehome(SceneObject& root);
    void PlaceCollider(Collider& collider, bool rebuildShape);
    void PlaceWheel(WheelCollider& wheel);
    void SyncBody(Rigidbody& rigidbody);
    void SyncCollider(Collider& collider);
    void SyncCharacter(CharacterController& controller);
    void SyncWheel(WheelCollider& wheel);
    void DispatchEvents();

    PhysicsWorld _physics;
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<CharacterController*> _characters;
    std::vector<WheelCollider*> _wheels;
    std::vector<PendingTrigger> _pendingTriggers;
    std::vector<PendingCollision> _pendingCollisions;
};

}  // namespace engine
