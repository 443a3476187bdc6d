#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCharacter.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsVehicle.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class LayerTable;

// The simulation over Bullet's discrete dynamics world: bodies, colliders, wheels and
// characters, stepped at a fixed rate, with trigger and collision events and scene queries.
// Everything it makes stays valid until destroyed through it or until the world goes;
// WeakRefs to them read null after that.
class PhysicsWorld {
public:
    // `layers` gives the collision matrix and must outlive the world.
    explicit PhysicsWorld(const LayerTable& layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const LayerTable& Layers() const { return _layers; }
    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);

    // Making and destroying -------------------------------------------------------------------
    PhysicsBody& CreateBody(const BodyDesc& desc);
    // Its colliders stay, as static ones where they are; its wheels go with it.
    void DestroyBody(PhysicsBody& body);
    // Null (and an error in the log) when the shape cannot be built. With a body, a solid
    // collider becomes part of its shape and a trigger rides along with it.
    PhysicsCollider* CreateCollider(const ColliderDesc& desc, PhysicsBody* body = nullptr);
    void DestroyCollider(PhysicsCollider& collider);
    PhysicsWheel& CreateWheel(PhysicsBody& body, const WheelDesc& desc);
    void DestroyWheel(PhysicsWheel& wheel);
    PhysicsCharacter& CreateCharacter(const CharacterDesc& desc);
    void DestroyCharacter(PhysicsCharacter& character);

    // Stepping --------------------------------------------------------------------------------
    // One fixed step of `dt` seconds; then the events of this step are ready.
    void Step(float dt);
    // Valid until the next step, or until a collider they name is destroyed (which removes
    // its events).
    const std::vector<TriggerEvent>& TriggerEvents() const { return _contacts.TriggerEvents(); }
    const std::vector<CollisionEvent>& CollisionEvents() const { return _contacts.CollisionEvents(); }
    // Whether two colliders were touching after the last step.
    bool AreTouching(const PhysicsCollider& a, const PhysicsCollider& b) const {
        return _contacts.AreTouching(a, b);
    }

    // Queries ---------------------------------------------------------------------------------
    // The closest hit along the ray, against colliders on the layers of `mask`.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, PhysicsRayHit* hit,
                 LayerMask mask = kAllLayersMask, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider whose shape overlaps the sphere, each once.
    std::vector<PhysicsCollider*> OverlapSphere(const glm::vec3& centre, float radius,
                                                LayerMask mask = kAllLayersMask,
                                                QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool CheckSphere(const glm::vec3& centre, float radius, LayerMask mask = kAllLayersMask,
                     QueryTriggers triggers = QueryTriggers::Ignore) const;

    std::size_t BodyCount() const { return _bodies.size(); }
    std::size_t ColliderCount() const { return _colliders.size(); }

    // Internals for bodies, colliders, wheels and characters -----------------------------------
    btDiscreteDynamicsWorld& Bullet() const { return *_dynamics; }
    void AddObject(btCollisionObject& object, int layer);
    void RemoveObject(btCollisionObject& object);
    void PlaceCollider(PhysicsCollider& collider);
    void UnplaceCollider(PhysicsCollider& collider);
    void ForgetContacts(const PhysicsCollider& collider) { _contacts.Forget(collider); }
    PhysicsCollider& CreateCharacterCollider(PhysicsCharacter& character, const ColliderDesc& desc);

private:
    template <typename T>
    static void Erase(std::vector<std::unique_ptr<T>>& list, const T& item);

    const LayerTable& _layers;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    ContactTracker _contacts;
    std::uint64_t _nextColliderId = 1;

    std::vector<std::unique_ptr<PhysicsBody>> _bodies;
    std::vector<std::unique_ptr<PhysicsCollider>> _colliders;
    std::vector<std::unique_ptr<PhysicsCharacter>> _characters;
};

}  // namespace engine
