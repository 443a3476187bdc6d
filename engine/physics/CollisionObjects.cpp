/*
 * Marks each Bullet object with a pointer to the engine object it stands for and, in the user
 * index, a number telling which type that pointer has. The readers check the number before they
 * cast, so a null or untagged object yields null, false or 0 instead of a wrongly typed pointer.
 */
#include "engine/physics/CollisionObjects.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"

namespace engine {

void TagObject(btCollisionObject& object, PhysicsBody& body) {
    object.setUserPointer(&body);
    object.setUserIndex(kBodyObject);
}

void TagObject(btCollisionObject& object, PhysicsCollider& collider) {
    object.setUserPointer(&collider);
    object.setUserIndex(kColliderObject);
}

PhysicsBody* BodyOfObject(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kBodyObject) return nullptr;
    return static_cast<PhysicsBody*>(object->getUserPointer());
}

PhysicsCollider* ColliderOfObject(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kColliderObject) return nullptr;
    return static_cast<PhysicsCollider*>(object->getUserPointer());
}

PhysicsCollider* ColliderAt(const btCollisionObject* object, int childIndex) {
    if (PhysicsBody* body = BodyOfObject(object)) return body->PartAt(childIndex);
    return ColliderOfObject(object);
}

// A body answers with its own layer even when its parts sit on others: with the body on layer 2
// and parts on 2 and 5, this gives 2, while ObjectQueryLayers gives bits 4 and 32, so 36.
int ObjectLayer(const btCollisionObject* object) {
    if (PhysicsBody* body = BodyOfObject(object)) return body->Layer();
    if (PhysicsCollider* collider = ColliderOfObject(object)) return collider->Layer();
    return 0;
}

LayerMask ObjectQueryLayers(const btCollisionObject* object) {
    if (PhysicsBody* body = BodyOfObject(object)) return body->PartLayers();
    if (PhysicsCollider* collider = ColliderOfObject(object)) return LayerMask{1} << collider->Layer();
    return 0;
}

bool IsTriggerObject(const btCollisionObject* object) {
    PhysicsCollider* collider = ColliderOfObject(object);
    return collider && collider->IsTrigger();
}

bool IsMoverObject(const btCollisionObject* object) {
    if (BodyOfObject(object)) return true;
    PhysicsCollider* collider = ColliderOfObject(object);
    return collider && collider->IsMover();
}

// A trigger riding on a body is tagged as a collider, so it gives false here although
// IsMoverObject may accept it.
bool IsDynamicBodyObject(const btCollisionObject* object) {
    PhysicsBody* body = BodyOfObject(object);
    return body && !body->IsKinematic();
}

bool IsCharacterObject(const btCollisionObject* object) {
    PhysicsCollider* collider = ColliderOfObject(object);
    return collider && collider->Character();
}

}  // namespace engine
