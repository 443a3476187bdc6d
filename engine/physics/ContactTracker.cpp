/*
 * Compares the collider pairs touching after this step with those of the step before and reports
 * the differences. BeforeStep has to run ahead of the step and Update behind it. Update gathers
 * sightings from the manifolds, sorts them by collider ids, merges those of one pair, then walks
 * the old and new lists together to find exits. _touching carries the result to the next step.
 * These lists hold raw collider pointers, so Forget must run before a collider is destroyed.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionObjects.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"

namespace engine {

namespace {

glm::vec3 VelocityBeforeStep(const PhysicsCollider& collider) {
    return collider.Body() ? collider.Body()->VelocityBeforeStep() : glm::vec3(0.0f);
}

}  // namespace

// Ordering by id rather than address keeps the event order independent of where colliders were
// allocated. The trigger flag takes no part, so two pairs with the same ids count as equal.
bool ContactTracker::Before(const Pair& a, const Pair& b) {
    if (a.firstId != b.firstId) return a.firstId < b.firstId;
    return a.secondId < b.secondId;
}

bool ContactTracker::WasTouching(const Pair& pair) const {
    return std::binary_search(_touching.begin(), _touching.end(), pair, Before);
}

bool ContactTracker::AreTouching(const PhysicsCollider& a, const PhysicsCollider& b) const {
    bool ordered = a.Id() < b.Id();
    // Stored pairs have the lower id first, so the probe must too: asking about 9 and 4 searches
    // for (4, 9). Before reads only ids, which is why the pointers can be null.
    Pair probe{nullptr, nullptr, ordered ? a.Id() : b.Id(), ordered ? b.Id() : a.Id(), false};
    return std::binary_search(_touching.begin(), _touching.end(), probe, Before);
}

void ContactTracker::BeforeStep(btDispatcher& dispatcher) {
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // Solid pairs keep their points, because Bullet's solver reuses the impulses stored in
        // them as its starting guess.
        if (!IsTriggerObject(a) && !IsTriggerObject(b)) continue;
        // Pairs of two resting objects are not tested again: their points must stay.
        if (a->isActive() || b->isActive()) manifold->clearManifold();
    }
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    _triggerEvents.clear();
    _collisionEvents.clear();
    _sightings.clear();
    _nowTouching.clear();

    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        // Points of one manifold belong to one pair of compound children (Bullet keeps a manifold
        // per child), so the first point names the pair.
        const btManifoldPoint& first = manifold->getContactPoint(0);
        PhysicsCollider* a = ColliderAt(manifold->getBody0(), first.m_index0);
        PhysicsCollider* b = ColliderAt(manifold->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        bool trigger = a->IsTrigger() || b->IsTrigger();
        // A character's capsule only reports to trigger volumes.
        if (!trigger && (a->Character() || b->Character())) continue;
        float closest = first.getDistance();
        for (int p = 1; p < points; ++p)
            closest = std::min(closest, manifold->getContactPoint(p).getDistance());
        // One order per pair, whichever way round Bullet holds it. The swap is remembered because
        // the manifold's normals keep their old direction.
        bool swapped = b->Id() < a->Id();
        if (swapped) std::swap(a, b);
        _sightings.push_back(Sighting{Pair{a, b, a->Id(), b->Id(), trigger}, manifold, swapped, closest});
    }
    // Puts all manifolds of a pair next to each other for the merge below. Being stable, it leaves
    // them in the dispatcher's order within the pair.
    std::stable_sort(_sightings.begin(), _sightings.end(),
                     [](const Sighting& x, const Sighting& y) { return Before(x.pair, y.pair); });

    for (std::size_t from = 0; from < _sightings.size();) {
        std::size_t to = from + 1;
        float closest = _sightings[from].closest;
        // In a sorted list, an entry that does not come after the first one has the same ids, so
        // [from, to) covers exactly one pair.
        while (to < _sightings.size() && !Before(_sightings[from].pair, _sightings[to].pair)) {
            closest = std::min(closest, _sightings[to].closest);
            ++to;
        }
        const Pair& pair = _sightings[from].pair;
        bool was = WasTouching(pair);
        // A solid pair first seen at 0.015 is not touching yet; at 0.008 it starts, and back at
        // 0.015 it goes on, since `was` now holds. This keeps a resting body from reporting new
        // collisions as its gap wavers. A trigger pair at 0.008 is not touching.
        bool touching = pair.trigger ? closest <= 0.0f : (was || closest <= kContactSlop);
        if (touching) {
            _nowTouching.push_back(pair);
            if (!was) {
                if (pair.trigger) {
                    // When both are triggers, the one with the lower id is reported as the
                    // trigger.
                    bool firstIsTrigger = pair.first->IsTrigger();
                    _triggerEvents.push_back(TriggerEvent{firstIsTrigger ? pair.first : pair.second,
                                                          firstIsTrigger ? pair.second : pair.first, true});
                } else {
                    _collisionEvents.push_back(MakeCollision(pair, from, to));
                }
            }
        }
        from = to;
    }

    // Pairs that stopped touching, or whose manifold Bullet dropped: triggers report the exit.
    std::size_t now = 0;
    // Both lists are sorted, so one forward pass is enough. With (1,2) and (1,5) before and only
    // (1,5) now, (1,2) sorts ahead of the current entry and has ended, while (1,5) matches it. A
    // solid pair ends without an event.
    for (const Pair& pair : _touching) {
        while (now < _nowTouching.size() && Before(_nowTouching[now], pair)) ++now;
        bool still = now < _nowTouching.size() && !Before(pair, _nowTouching[now]);
        if (!still && pair.trigger) {
            bool firstIsTrigger = pair.first->IsTrigger();
            _triggerEvents.push_back(TriggerEvent{firstIsTrigger ? pair.first : pair.second,
                                                  firstIsTrigger ? pair.second : pair.first, false});
        }
    }
    // The new list was filled in sorted order, as WasTouching and AreTouching need. The old one
    // keeps its storage for the next Update.
    _touching.swap(_nowTouching);
}

CollisionEvent ContactTracker::MakeCollision(const Pair& pair, std::size_t from, std::size_t to) const {
    CollisionEvent event;
    event.first = pair.first;
    event.second = pair.second;
    event.relativeVelocity = VelocityBeforeStep(*pair.first) - VelocityBeforeStep(*pair.second);
    for (std::size_t s = from; s < to; ++s) {
        const Sighting& sighting = _sightings[s];
        const btPersistentManifold& manifold = *sighting.manifold;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // The pair started touching because its closest point is within the slop, so at least
            // one point passes and contacts is not empty.
            if (point.getDistance() > kContactSlop) continue;
            // Bullet's normal points from the manifold's second body towards its first.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // After this the normal points towards event.first in either case.
            if (sighting.swapped) normal = -normal;
            glm::vec3 where =
                (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
            event.contacts.push_back(PhysicsContact{where, normal, point.getDistance()});
        }
    }
    std::stable_sort(
        event.contacts.begin(), event.contacts.end(),
        [](const PhysicsContact& x, const PhysicsContact& y) { return x.separation < y.separation; });
    return event;
}

// Erasing keeps the order of the remaining pairs, so _touching stays sorted. No exit event is made
// for the dropped pairs.
void ContactTracker::Forget(const PhysicsCollider& collider) {
    auto involves = [&](const Pair& pair) { return pair.first == &collider || pair.second == &collider; };
    _touching.erase(std::remove_if(_touching.begin(), _touching.end(), involves), _touching.end());
    _triggerEvents.erase(
        std::remove_if(_triggerEvents.begin(), _triggerEvents.end(),
                       [&](const TriggerEvent& e) { return e.trigger == &collider || e.other == &collider; }),
        _triggerEvents.end());
    _collisionEvents.erase(std::remove_if(_collisionEvents.begin(), _collisionEvents.end(),
                                          [&](const CollisionEvent& e) {
                                              return e.first == &collider || e.second == &collider;
                                          }),
                           _collisionEvents.end());
}

}  // namespace engine
