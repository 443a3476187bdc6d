#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {

// Turns Bullet's contact manifolds into trigger enter/exit and new-collision events. A pair
// touches when its shapes really meet (a manifold point at or inside the surface), not when
// their bounding boxes overlap. Bullet keeps up to four points per manifold and one manifold
// per pair of compound children: each collider pair is counted once per step.
class ContactTracker {
public:
    // Before a step: empties the manifolds of trigger pairs that the step will test again.
    // Bullet keeps a point while it does not drift apart sideways, and nothing pushes a body out
    // of a trigger, so a point from the side it came in by would outlive its leaving.
    void BeforeStep(btDispatcher& dispatcher);
    // Reads every manifold of the step just taken.
    void Update(btDispatcher& dispatcher);

    const std::vector<TriggerEvent>& TriggerEvents() const { return _triggerEvents; }
    const std::vector<CollisionEvent>& CollisionEvents() const { return _collisionEvents; }
    bool AreTouching(const PhysicsCollider& a, const PhysicsCollider& b) const;

    // The collider is going: drop its pairs and its pending events.
    void Forget(const PhysicsCollider& collider);

    // A solid pair starts touching within this distance, and keeps touching while Bullet
    // keeps any point of it. The solver parks resting bodies just outside each other's
    // surface, so zero would miss them; triggers have no solver and use zero exactly.
    static constexpr float kContactSlop = 0.01f;

private:
    struct Pair {
        PhysicsCollider* first;
        PhysicsCollider* second;
        std::uint64_t firstId;
        std::uint64_t secondId;
        bool trigger;
    };
    // One manifold seen in this step, with the pair it belongs to.
    struct Sighting {
        Pair pair;
        const btPersistentManifold* manifold;
        bool swapped;  // the manifold's first body is the pair's second collider
        float closest;
    };
    static bool Before(const Pair& a, const Pair& b);
    bool WasTouching(const Pair& pair) const;
    CollisionEvent MakeCollision(const Pair& pair, std::size_t from, std::size_t to) const;

    std::vector<Pair> _touching;  // sorted by ids
    std::vector<Pair> _nowTouching;
    std::vector<Sighting> _sightings;
    std::vector<TriggerEvent> _triggerEvents;
    std::vector<CollisionEvent> _collisionEvents;
};

}  // namespace engine
