// Ray casts and overlap tests in scene terms: hits name collider components.
#include "engine/physics/Collider.h"
#include "engine/physics/ScenePhysics.h"

namespace engine {

// Writes to `hit` only on success, and `hit` may be null when the caller needs just the yes or no.
bool ScenePhysics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance, LayerMask mask, QueryTriggers triggers) const {
    PhysicsRayHit found;
    if (!_physics.Raycast(origin, direction, maxDistance, &found, mask, triggers)) return false;
    Collider* collider = found.collider->Owner();
    // A nearest hit without an owning component counts as a miss; the ray is not cast again to
    // look behind it.
    if (!collider) return false;
    if (hit) {
        hit->point = found.point;
        hit->normal = found.normal;
        hit->distance = found.distance;
        hit->collider = collider;
        hit->rigidbody = collider->AttachedRigidbody();
    }
    return true;
}

std::vector<Collider*> ScenePhysics::OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> colliders;
    for (PhysicsCollider* found : _physics.OverlapSphere(centre, radius, mask, triggers)) {
        // Ownerless colliders are dropped, so the list holds no null pointers and is empty when
        // nothing was found.
        if (Collider* collider = found->Owner()) colliders.push_back(collider);
    }
    return colliders;
}

bool ScenePhysics::CheckSphere(const glm::vec3& centre, float radius, LayerMask mask,
                               QueryTriggers triggers) const {
    // Answers straight from the physics world, without the owner lookup that OverlapSphere makes.
    return _physics.CheckSphere(centre, radius, mask, triggers);
}

}  // namespace engine
