#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Trackable.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsBody;
class PhysicsCharacter;
class PhysicsWorld;
struct MeshStorage;

struct ColliderDesc {
    ShapeDesc shape = BoxShape{};
    // In the body's object frame when the collider belongs to a body, else in the world.
    Pose pose;
    bool isTrigger = false;
    int layer = 0;
    // The scene component this collider stands for, handed back in events and query hits.
    Collider* owner = nullptr;
};

// Why a shape cannot be built (non-positive sizes, a broken triangle list); empty when it can.
std::string ShapeProblem(const ShapeDesc& shape);

// One collision shape in a physics world: a static collider, a trigger volume (static or riding
// on a body), a solid part of a rigid body, or a character's capsule. PhysicsWorld makes and
// destroys it; hold a WeakRef to it anywhere else.
class PhysicsCollider final : public Trackable {
public:
    PhysicsCollider(PhysicsWorld& world, const ColliderDesc& desc, std::uint64_t id);
    ~PhysicsCollider() override;
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    const ShapeDesc& Shape() const { return _desc.shape; }
    bool IsTrigger() const { return _desc.isTrigger; }
    int Layer() const { return _desc.layer; }
    // The body it belongs to (solid part or riding trigger), or null.
    PhysicsBody* Body() const { return _body; }
    // The character whose capsule this is, or null.
    PhysicsCharacter* Character() const { return _character; }
    Collider* Owner() const { return _desc.owner; }
    void SetOwner(Collider* owner) { _desc.owner = owner; }
    // Creation order within its world; sorts events reproducibly.
    std::uint64_t Id() const { return _id; }

    // In the body's object frame when it belongs to a body, else in the world.
    const Pose& LocalPose() const { return _desc.pose; }
    Pose WorldPose() const;
    void SetPose(const Pose& pose);

    // These rebuild the collider in place; a shape that cannot be built is logged and ignored.
    void SetShape(const ShapeDesc& shape);
    void SetTrigger(bool isTrigger);
    void SetLayer(int layer);

    // Moves it onto `body` (null: static in the world), at `pose` in the new frame.
    void AttachTo(PhysicsBody* body, const Pose& pose);

    // Neither part of a body nor a character: it stays where it is put.
    bool IsStatic() const { return !_body && !_character; }
    // Moves, so it may touch static colliders: part of a body, or a character.
    bool IsMover() const { return _body || _character; }

    // Internals for the world and bodies.
    btCollisionShape* BulletShape() const { return _bulletShape.get(); }
    btCollisionObject* OwnObject() const { return _ownObject.get(); }
    int ChildIndex() const { return _childIndex; }

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class PhysicsCharacter;

    bool BuildShape();

    PhysicsWorld* _world;
    ColliderDesc _desc;
    std::uint64_t _id;
    PhysicsBody* _body = nullptr;
    PhysicsCharacter* _character = nullptr;
    // Placed in the Bullet world (own object added, or part of a body's compound).
    bool _placed = false;
    // The mesh arrays outlive the shape that reads them: declared first, destroyed last.
    std::unique_ptr<MeshStorage> _mesh;
    std::unique_ptr<btCollisionShape> _bulletShape;
    // Its own collision object, for everything but solid parts of a body.
    std::unique_ptr<btCollisionObject> _ownObject;
    int _childIndex = -1;
};

}  // namespace engine
