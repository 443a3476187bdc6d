// Ray casts and sphere-overlap tests of PhysicsWorld. Objects are culled by the layers they hold,
// then each hit is checked against the layer and trigger flag of the very collider it names
// (a body's parts may sit on different layers).
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionObjects.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// A coarse test on the whole object, before any shape is tested. A body with parts on layers 2 and
// 5 holds bits 0x24, so it passes a mask of 0x20 even if the part then hit is on layer 2;
// ColliderMatches settles that case.
bool ObjectMayMatch(const btCollisionObject* object, LayerMask mask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && IsTriggerObject(object)) return false;
    return (ObjectQueryLayers(object) & mask) != 0;
}

// The exact test for one collider. Null, meaning no collider was found for the hit, never matches,
// so accepted results can be dereferenced.
bool ColliderMatches(const PhysicsCollider* collider, LayerMask mask, QueryTriggers triggers) {
    if (!collider) return false;
    if (triggers == QueryTriggers::Ignore && collider->IsTrigger()) return false;
    // With layer 3, a mask of 0x8 shifts down to 1 and matches, while 0x4 shifts to 0. The layer
    // has to be within 0 to 31, as a wider shift of a 32-bit value is undefined.
    return (mask >> collider->Layer()) & 1u;
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, LayerMask layerMask, QueryTriggers seeTriggers)
        : ClosestRayResultCallback(from, to), mask(layerMask), triggers(seeTriggers) {}

    // Replaces Bullet's own group and mask filter without calling it, so collision groups have no
    // say in queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a body's compound shape Bullet puts the child's index here.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        PhysicsCollider* hit = ColliderAt(result.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray at its present length, so a filtered
        // collider doesn't hide one behind it. The base class is not called either, which keeps
        // hasHit() false until a hit is accepted.
        if (!ColliderMatches(hit, mask, triggers)) return m_closestHitFraction;
        // Bullet reports only hits at least as near as the best so far, so overwriting leaves the
        // nearest accepted collider, in step with the point and normal the base class stores.
        collider = hit;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    LayerMask mask;
    QueryTriggers triggers;
    PhysicsCollider* collider = nullptr;
};

struct SphereOverlap final : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const btCollisionObject* probeObject, LayerMask layerMask, QueryTriggers seeTriggers)
        : probe(probeObject), mask(layerMask), triggers(seeTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    // Called for each contact point between the probe and another object. A distance of exactly 0
    // still counts as overlap.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int firstIndex, const btCollisionObjectWrapper* second, int,
                             int secondIndex) override {
        // Bounding volumes may touch while the shapes stay apart: only real overlap counts.
        if (point.getDistance() > 0.0f) return 0;
        // Bullet may pass the probe on either side, so the other object and its child index must
        // be taken from the same, opposite side.
        bool probeFirst = first->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? second->getCollisionObject() : first->getCollisionObject();
        PhysicsCollider* collider = ColliderAt(other, probeFirst ? secondIndex : firstIndex);
        if (!ColliderMatches(collider, mask, triggers)) return 0;
        // Several contact points can name the same collider; the search keeps it in the list once.
        if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        return 0;
    }

    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<PhysicsCollider*> found;
};

}  // namespace

// On bad input or a miss this returns false and leaves `hit` untouched. `hit` may be null when
// only the answer matters.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           PhysicsRayHit* hit, LayerMask mask, QueryTriggers triggers) const {
    float length = glm::length(direction);
    // The negated comparisons also turn away NaN. An infinite maxDistance gets through and is
    // limited on the next line; otherwise infinity times a zero direction component would put NaN
    // into the end point.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || !IsFinite(origin) || !IsFinite(direction)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + direction / length * maxDistance);
    ClosestRay callback(from, to, mask, triggers);
    _dynamics->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider) return false;
    if (hit) {
        hit->point = ToGlm(callback.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
        // The fraction runs along the limited ray, so it is scaled by the limited distance: 0.25
        // of a 10 metre ray is 2.5 metres, whatever the length of `direction`.
        hit->distance = callback.m_closestHitFraction * maxDistance;
        hit->collider = callback.collider;
    }
    return true;
}

std::vector<PhysicsCollider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius,
                                                          LayerMask mask, QueryTriggers triggers) const {
    if (!(radius > 0.0f) || !IsFinite(centre)) return {};
    // The probe keeps only a pointer to this shape, so the shape is declared first and outlives
    // it. The probe is never added to the world, so it can't turn up in its own results.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    SphereOverlap callback(&probe, mask, triggers);
    _dynamics->contactTest(&probe, callback);
    // Contacts arrive in whatever order Bullet finds them; sorting by creation order makes the
    // result repeatable.
    std::sort(callback.found.begin(), callback.found.end(),
              [](const PhysicsCollider* a, const PhysicsCollider* b) { return a->Id() < b->Id(); });
    return callback.found;
}

// Gathers the full overlap list just to see whether it is empty. An invalid centre or radius
// therefore gives false.
bool PhysicsWorld::CheckSphere(const glm::vec3& centre, float radius, LayerMask mask,
                               QueryTriggers triggers) const {
    return !OverlapSphere(centre, radius, mask, triggers).empty();
}

}  // namespace engine
