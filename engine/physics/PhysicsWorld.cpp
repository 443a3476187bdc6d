/*
 * Runs the simulation over Bullet: it builds the dynamics world, owns the bodies, colliders and
 * characters, and decides how a collider enters Bullet. A solid collider on a body joins that
 * body's shape; a trigger, a static collider or a character's collider gets a collision object of
 * its own, which PlaceCollider adds and UnplaceCollider takes out. PairFilter screens pairs by
 * layer, body and kind. Step prepares bodies and contact records, advances Bullet once, then
 * updates both, so events are read after it. Objects must leave Bullet before they are freed,
 * since Bullet holds plain pointers to them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include <btBulletDynamicsCommon.h>

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionObjects.h"
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {

// Decides which pairs Bullet looks at closely. Beyond the layer matrix: two trigger volumes never
// meet; a trigger meets anything that moves; two solid colliders meet only if one of them is a
// dynamic body (static and kinematic things do not push each other); nothing meets its own body.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerTable& layers) : _layers(&layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (!a || !b) return false;
        if (!_layers->Collide(ObjectLayer(a), ObjectLayer(b))) return false;
        // A trigger riding on a body has its own object, but its collider names that body, so it
        // never meets the solid shape it rides on.
        if (SameBody(a, b)) return false;
        bool aTrigger = IsTriggerObject(a);
        bool bTrigger = IsTriggerObject(b);
        if (aTrigger && bTrigger) return false;
        if (aTrigger || bTrigger) return IsMoverObject(a) || IsMoverObject(b);
        return IsDynamicBodyObject(a) || IsDynamicBodyObject(b);
    }

private:
    // A body's own object leads straight to the body; a riding trigger's object leads to its
    // collider first and from there to the body. A static collider gives null.
    static const PhysicsBody* BodyBehind(const btCollisionObject* object) {
        if (PhysicsBody* body = BodyOfObject(object)) return body;
        PhysicsCollider* collider = ColliderOfObject(object);
        return collider ? collider->Body() : nullptr;
    }
    static bool SameBody(const btCollisionObject* a, const btCollisionObject* b) {
        const PhysicsBody* body = BodyBehind(a);
        // Two colliders without a body both give null here, and null must not count as a shared
        // body.
        return body && body == BodyBehind(b);
    }

    const LayerTable* _layers;
};

}  // namespace

PhysicsWorld::PhysicsWorld(const LayerTable& layers) : _layers(layers) {
    // The parts are made in the order they depend on each other. The header declares them in the
    // same order, so the dynamics world is destroyed before the solver, broadphase and dispatcher
    // it points to.
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _filter = std::make_unique<PairFilter>(layers);
    // With a callback set, Bullet no longer compares groups and masks for pairs; this filter alone
    // decides them. The group and mask given in AddObject still serve Bullet's query callbacks.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _dynamics->setGravity(ToBullet(_gravity));
    // Static colliders sleep; whoever moves one refreshes its bounds (PhysicsCollider::SetPose).
    _dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Vehicles go first, then every object leaves Bullet while its owner is still alive, and only
    // then are the lists cleared. Clearing _placed makes a later UnplaceCollider return at once
    // instead of removing an object twice.
    for (auto& body : _bodies) body->DropVehicle();
    for (auto& collider : _colliders) {
        if (collider->_placed && collider->_ownObject) RemoveObject(*collider->_ownObject);
        collider->_placed = false;
    }
    for (auto& body : _bodies) {
        if (body->InWorld()) body->RemoveFromWorld();
    }
    _characters.clear();
    _bodies.clear();
    _colliders.clear();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    // Stored before the loop, so a body that asks Gravity() while its flag is set again gets the
    // new value. Passing back each body's own flag leaves the setting unchanged.
    _gravity = gravity;
    _dynamics->setGravity(ToBullet(gravity));
    // Bullet only updates bodies that are awake; ours all follow.
    for (auto& body : _bodies) {
        body->SetUseGravity(body->UsesGravity());
    }
}

// Finds the owner by address and destroys the object, so `item` must be in the list and must not
// be used after the call.
template <typename T>
void PhysicsWorld::Erase(std::vector<std::unique_ptr<T>>& list, const T& item) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<T>& owned) { return owned.get() == &item; });
    assert(found != list.end());
    list.erase(found);
}

// Bodies -------------------------------------------------------------------------------------

PhysicsBody& PhysicsWorld::CreateBody(const BodyDesc& desc) {
    // The list holds pointers, so the returned reference stays good when the vector grows.
    _bodies.push_back(std::make_unique<PhysicsBody>(*this, desc));
    return *_bodies.back();
}

void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    body.DropVehicle();
    if (body.InWorld()) body.RemoveFromWorld();
    // A copy, because AttachTo changes which colliders the body holds while the loop runs. Each
    // world pose is read before its collider is detached, and the body is freed last.
    std::vector<PhysicsCollider*> left = body.SolidParts();
    left.insert(left.end(), body.Riders().begin(), body.Riders().end());
    for (PhysicsCollider* collider : left) collider->AttachTo(nullptr, collider->WorldPose());
    Erase(_bodies, body);
}

// Colliders ----------------------------------------------------------------------------------

PhysicsCollider* PhysicsWorld::CreateCollider(const ColliderDesc& desc, PhysicsBody* body) {
    std::string problem = ShapeProblem(desc.shape);
    // Mesh shapes are refused for any body, whether the collider is a trigger or solid. An empty
    // `problem` means the shape can be used.
    if (problem.empty() && body && std::holds_alternative<MeshShape>(desc.shape)) {
        problem = "a triangle mesh collider cannot belong to a body";
    }
    if (!problem.empty()) {
        Log::Error("Physics: collider not made: " + problem);
        return nullptr;
    }
    _colliders.push_back(std::make_unique<PhysicsCollider>(*this, desc, _nextColliderId++));
    PhysicsCollider& collider = *_colliders.back();
    // Set before placing, because PlaceCollider chooses between joining the body and making a
    // separate object by looking at _body.
    collider._body = body;
    PlaceCollider(collider);
    return &collider;
}

PhysicsCollider& PhysicsWorld::CreateCharacterCollider(PhysicsCharacter& character,
                                                       const ColliderDesc& desc) {
    _colliders.push_back(std::make_unique<PhysicsCollider>(*this, desc, _nextColliderId++));
    PhysicsCollider& collider = *_colliders.back();
    // Must be set before PlaceCollider, or the object would be added as a sleeping static one
    // instead of a kinematic one.
    collider._character = &character;
    PlaceCollider(collider);
    return collider;
}

void PhysicsWorld::DestroyCollider(PhysicsCollider& collider) {
    // Leaves Bullet first, then loses its contacts and events, and is freed last, since both
    // earlier steps still need the collider.
    UnplaceCollider(collider);
    _contacts.Forget(collider);
    Erase(_colliders, collider);
}

void PhysicsWorld::PlaceCollider(PhysicsCollider& collider) {
    assert(!collider._placed);
    // A solid part has no object of its own; the body's object stands for it in Bullet, so the
    // rest of this method does not apply.
    if (collider._body && !collider.IsTrigger()) {
        collider._body->AddPart(collider);
        collider._placed = true;
        return;
    }
    collider._ownObject = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider._ownObject;
    // The tag, shape and flags are set before AddObject because pairs can form as the object is
    // added, and PairFilter then asks what kind of object it is.
    TagObject(object, collider);
    object.setCollisionShape(collider.BulletShape());
    object.setFriction(0.6f);
    int flags = 0;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Riding triggers and characters move every step; static ones stay asleep.
    bool moving = collider._body || collider._character;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    btTransform transform = ToBullet(collider.WorldPose());
    object.setWorldTransform(transform);
    object.setInterpolationWorldTransform(transform);
    if (collider._body) collider._body->AddRider(collider);
    AddObject(object, collider.Layer());
    // Bullet skips the bounds of sleeping objects now that forced updates are off, so a moving
    // object must never fall asleep or its bounds would stay behind.
    object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider._placed = true;
}

void PhysicsWorld::UnplaceCollider(PhysicsCollider& collider) {
    if (!collider._placed) return;
    // The same test as in PlaceCollider, so the collider's body and trigger setting must not
    // change while it is placed. To change either, unplace it, change it and place it again.
    if (collider._body && !collider.IsTrigger()) {
        collider._body->RemovePart(collider);
    } else {
        RemoveObject(*collider._ownObject);
        if (collider._body) collider._body->RemoveRider(collider);
        collider._ownObject.reset();
    }
    collider._placed = false;
}

void PhysicsWorld::AddObject(btCollisionObject& object, int layer) {
    // The layer number becomes a single group bit: layer 3 gives 1 << 3 = 8. The mask holds the
    // layers it may collide with.
    _dynamics->addCollisionObject(&object, static_cast<int>(LayerMask{1} << layer),
                                  static_cast<int>(_layers.CollisionMask(layer)));
}

void PhysicsWorld::RemoveObject(btCollisionObject& object) {
    _dynamics->removeCollisionObject(&object);
}

// Wheels and characters ----------------------------------------------------------------------

PhysicsWheel& PhysicsWorld::CreateWheel(PhysicsBody& body, const WheelDesc& desc) {
    return body.EnsureVehicle().AddWheel(desc);
}

void PhysicsWorld::DestroyWheel(PhysicsWheel& wheel) {
    // Taken before RemoveWheel, after which the wheel must not be touched. A vehicle without
    // wheels is dropped, and the next CreateWheel asks the body for one again.
    PhysicsBody& body = wheel.Body();
    PhysicsVehicle& vehicle = *body.Vehicle();
    vehicle.RemoveWheel(wheel);
    if (vehicle.WheelCount() == 0) body.DropVehicle();
}

PhysicsCharacter& PhysicsWorld::CreateCharacter(const CharacterDesc& desc) {
    _characters.push_back(std::make_unique<PhysicsCharacter>(*this, desc));
    return *_characters.back();
}

void PhysicsWorld::DestroyCharacter(PhysicsCharacter& character) {
    // The collider sits in _colliders, not in the character, so it has to be destroyed separately,
    // while the character can still name it.
    DestroyCollider(character.GetCollider());
    Erase(_characters, character);
}

// Stepping -----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    assert(dt > 0.0f);
    for (auto& body : _bodies) body->BeforeStep(dt);
    _contacts.BeforeStep(*_dispatcher);
    // One step of exactly dt: the caller keeps the fixed rate.
    _dynamics->stepSimulation(dt, 0, dt);
    for (auto& body : _bodies) body->AfterStep();
    _contacts.Update(*_dispatcher);
}

}  // namespace engine
