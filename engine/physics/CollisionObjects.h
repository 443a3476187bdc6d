#pragma once

#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;

// What each Bullet collision object of a physics world stands for. A body's object carries the
// PhysicsBody (its compound children are its solid colliders); every other object carries its
// PhysicsCollider.
namespace engine {

class PhysicsBody;
class PhysicsCollider;

enum CollisionObjectKind : int { kUnknownObject = 0, kBodyObject = 1, kColliderObject = 2 };

void TagObject(btCollisionObject& object, PhysicsBody& body);
void TagObject(btCollisionObject& object, PhysicsCollider& collider);

PhysicsBody* BodyOfObject(const btCollisionObject* object);
PhysicsCollider* ColliderOfObject(const btCollisionObject* object);
// The collider a contact or hit refers to: the child `childIndex` of a body's shape, or the
// object's own collider (the index is then a triangle or nothing and is ignored).
PhysicsCollider* ColliderAt(const btCollisionObject* object, int childIndex);

// The layer the collision matrix reads for the object.
int ObjectLayer(const btCollisionObject* object);
// The layers of every collider the object holds, for queries.
LayerMask ObjectQueryLayers(const btCollisionObject* object);
bool IsTriggerObject(const btCollisionObject* object);
// Part of a body (dynamic or kinematic), a trigger riding on one, or a character.
bool IsMoverObject(const btCollisionObject* object);
bool IsDynamicBodyObject(const btCollisionObject* object);
bool IsCharacterObject(const btCollisionObject* object);

}  // namespace engine
