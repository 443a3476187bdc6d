#pragma once

#include "engine/base/Trackable.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ScenePhysics.h"

namespace engine {

// Events of one step, copied out of the physics world before any is delivered: a handler may
// disable or add components, which changes the world's colliders under the loop.
struct ScenePhysics::PendingTrigger {
    WeakRef<Collider> trigger;
    WeakRef<Collider> other;
    bool entered;
};

struct ScenePhysics::PendingCollision {
    WeakRef<Collider> first;
    WeakRef<Collider> second;
    std::vector<PhysicsContact> contacts;
    glm::vec3 relativeVelocity;
};

}  // namespace engine
