// Delivery of a step's trigger and collision events to the components of both objects.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/physics/ScenePhysicsEvents.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

WeakRef<Collider> OwnerOf(const PhysicsCollider* collider) {
    return collider ? WeakRef<Collider>::To(collider->Owner()) : WeakRef<Collider>();
}

// Both still there and still in the simulation: a handler earlier in the step may have turned
// one of them off.
bool BothLive(const Collider* a, const Collider* b) {
    return a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled();
}

// The collider's own object hears about its contacts, and so does its body's object when the
// collider sits on a child of it (a car's wheels and panels report to the car).
template <typename Send>
void SendTo(Collider& collider, Send send) {
    SceneObject& object = collider.GetObject();
    send(object);
    Rigidbody* body = collider.AttachedRigidbody();
    if (body && &body->GetObject() != &object) send(body->GetObject());
}

Collision Seen(Collider& self, Collider& other, const std::vector<PhysicsContact>& contacts,
               glm::vec3 relative, bool flip) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.relativeVelocity = flip ? -relative : relative;
    collision.contacts.reserve(contacts.size());
    for (const PhysicsContact& contact : contacts) {
        collision.contacts.push_back(ContactPoint{contact.point, flip ? -contact.normal : contact.normal,
                                                  &self, &other, contact.separation});
    }
    return collision;
}

}  // namespace

SceneObject* Collision::Object() const {
    return collider ? &collider->GetObject() : nullptr;
}

void ScenePhysics::DispatchEvents() {
    _pendingTriggers.clear();
    _pendingCollisions.clear();
    for (const TriggerEvent& event : _physics.TriggerEvents()) {
        _pendingTriggers.push_back(
            PendingTrigger{OwnerOf(event.trigger), OwnerOf(event.other), event.entered});
    }
    for (const CollisionEvent& event : _physics.CollisionEvents()) {
        _pendingCollisions.push_back(PendingCollision{OwnerOf(event.first), OwnerOf(event.second),
                                                      event.contacts, event.relativeVelocity});
    }

    for (const PendingTrigger& event : _pendingTriggers) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? event.trigger.Get() : event.other.Get();
            Collider* other = side == 0 ? event.other.Get() : event.trigger.Get();
            if (!BothLive(self, other)) break;
            SendTo(*self, [&](SceneObject& object) {
                if (event.entered) {
                    object.SendTriggerEnter(*other);
                } else {
                    object.SendTriggerExit(*other);
                }
            });
        }
    }
    for (const PendingCollision& event : _pendingCollisions) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? event.first.Get() : event.second.Get();
            Collider* other = side == 0 ? event.second.Get() : event.first.Get();
            if (!BothLive(self, other)) break;
            Collision collision = Seen(*self, *other, event.contacts, event.relativeVelocity, side == 1);
            SendTo(*self, [&](SceneObject& object) { object.SendCollision(collision); });
        }
    }
}

}  // namespace engine
