/*
 * Drives one Bullet rigid body whose transform sits at the centre of mass, while _current and
 * _previous hold poses of the object's origin. Teleport and MoveKinematic convert on the way in;
 * AfterStep converts back. BeforeStep must run ahead of each world step and AfterStep behind it.
 * Solid parts are children of one compound, and _solid has the same order, so a contact's child
 * index finds its collider. Triggers ride along as separate objects. Changes of layer, kinematic
 * state or shape take the body out of the world and add it again.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cassert>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionObjects.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsVehicle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {

constexpr float kFriction = 0.6f;

// Bullet multiplies motion by these factors per axis, so 0 locks an axis and 1 leaves it free.
btVector3 FactorOf(glm::bvec3 frozen) {
    return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

}  // namespace

// Mass is kept at or above kSmallestMass because Bullet takes a mass of zero to mean a static
// body. Negative drag becomes 0, which keeps the divisors in BeforeStep at 1 or more.
PhysicsBody::PhysicsBody(PhysicsWorld& world, const BodyDesc& desc)
    : _world(&world),
      _owner(desc.owner),
      _layer(desc.layer),
      _mass(std::max(desc.mass, kSmallestMass)),
      _drag(std::max(desc.drag, 0.0f)),
      _angularDrag(std::max(desc.angularDrag, 0.0f)),
      _useGravity(desc.useGravity),
      _kinematic(desc.isKinematic),
      _freezePosition(desc.freezePosition),
      _freezeRotation(desc.freezeRotation),
      _current(desc.pose),
      _previous(desc.pose) {
    // No tree: bodies have a handful of colliders, and the tree's bookkeeping on removal is fragile.
    _compound = std::make_unique<btCompoundShape>(false);
    // Bullet needs a shape from the start; this one stands in whenever the body has no solid
    // parts.
    _empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _empty.get(), btVector3(0, 0, 0));
    info.m_startWorldTransform = ToBullet(desc.pose);
    info.m_friction = kFriction;
    // Drag is ours (see BeforeStep), so Bullet's own damping stays off.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    _rigid = std::make_unique<btRigidBody>(info);
    _rigid->setSleepingThresholds(0.1f, 0.1f);
    TagObject(*_rigid, *this);
    if (_kinematic)
        _rigid->setCollisionFlags(_rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    UpdateMassProperties();
    UpdateFactors();
    AddToWorld();
}

PhysicsBody::~PhysicsBody() {
    // The vehicle was built on this body, so it goes while the rigid body is still alive and in
    // the world.
    _vehicle.reset();
    if (_inWorld) RemoveFromWorld();
}

void PhysicsBody::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    if (_inWorld) {
        // Bullet takes the layer bits only when a body is added, so a new layer needs a fresh
        // entry.
        RemoveFromWorld();
        AddToWorld();
    }
}

// Poses ----------------------------------------------------------------------------------------

Pose PhysicsBody::CentreFramePose() const {
    return ToPose(_rigid->getWorldTransform());
}

Pose PhysicsBody::InterpolatedPose(float alpha) const {
    // 0 gives the pose before the last step and 1 the pose after it: between x = 2 and x = 3, an
    // alpha of 0.25 gives 2.25.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return Pose{glm::mix(_previous.position, _current.position, alpha),
                glm::slerp(_previous.rotation, _current.rotation, alpha)};
}

void PhysicsBody::Teleport(const Pose& pose) {
    // A NaN here would spread through the broadphase; it is a caller's bug, caught in debug builds.
    assert(IsFinite(pose));
    if (!IsFinite(pose)) return;
    // From origin to centre of mass: with the origin at (0, 1, 0), no rotation and a centre of
    // mass at (0, 0.5, 0), Bullet gets (0, 1.5, 0).
    btTransform transform = ToBullet(Compose(pose, PoseAt(_centreOfMass)));
    _rigid->setWorldTransform(transform);
    // Without this, a kinematic body would take the jump for motion and get a huge velocity from
    // it in the next step.
    _rigid->setInterpolationWorldTransform(transform);
    if (_inWorld) _world->Bullet().updateSingleAabb(_rigid.get());
    // Both poses are set so that InterpolatedPose does not sweep across the jump. This comes
    // before MoveRidersToBody, which places the triggers from _current.
    _current = pose;
    _previous = pose;
    MoveRidersToBody();
    if (_vehicle) _vehicle->UpdateWheelPoses();
    if (!_kinematic) _rigid->activate(true);
}

// For a kinematic body only Bullet's transform changes here. _current follows in AfterStep, so
// drawing still blends from the old pose to the new one.
void PhysicsBody::MoveKinematic(const Pose& pose) {
    assert(IsFinite(pose));
    if (!IsFinite(pose)) return;
    if (!_kinematic) {
        Teleport(pose);
        return;
    }
    // Bullet compares this with the last stepped transform to give the body its velocity.
    _rigid->setWorldTransform(ToBullet(Compose(pose, PoseAt(_centreOfMass))));
}

// Motion ---------------------------------------------------------------------------------------

glm::vec3 PhysicsBody::Velocity() const {
    return ToGlm(_rigid->getLinearVelocity());
}

void PhysicsBody::SetVelocity(const glm::vec3& velocity) {
    assert(IsFinite(velocity));
    if (!IsFinite(velocity)) return;
    // The factor drops the frozen axes: with y frozen, (3, 5, 0) becomes (3, 0, 0).
    _rigid->setLinearVelocity(ToBullet(velocity) * _rigid->getLinearFactor());
    _rigid->activate(true);
}

glm::vec3 PhysicsBody::AngularVelocity() const {
    return ToGlm(_rigid->getAngularVelocity());
}

void PhysicsBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    assert(IsFinite(angularVelocity));
    if (!IsFinite(angularVelocity)) return;
    _rigid->setAngularVelocity(ToBullet(angularVelocity) * _rigid->getAngularFactor());
    _rigid->activate(true);
}

glm::vec3 PhysicsBody::PointVelocity(const glm::vec3& worldPoint) const {
    // Spin adds speed in proportion to the distance from the centre of mass: turning at (0, 2, 0),
    // a point 1 unit along x gains (0, 0, -2).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCentreOfMass());
}

// Properties -----------------------------------------------------------------------------------

void PhysicsBody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
}
void PhysicsBody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0f);
}

void PhysicsBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    UpdateGravity();
    _rigid->activate(true);
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (kinematic == _kinematic) return;
    _kinematic = kinematic;
    bool wasInWorld = _inWorld;
    // The body stays out while its flags and mass properties change; AddToWorld then applies the
    // activation and gravity rules afresh for the new mode.
    if (wasInWorld) RemoveFromWorld();
    int flags = _rigid->getCollisionFlags();
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    _rigid->setCollisionFlags(flags);
    UpdateMassProperties();
    // The last stepped transform is where a kinematic body starts deriving its velocity from.
    _rigid->setInterpolationWorldTransform(_rigid->getWorldTransform());
    if (wasInWorld) AddToWorld();
}

void PhysicsBody::SetFreezePosition(glm::bvec3 frozen) {
    _freezePosition = frozen;
    UpdateFactors();
}

void PhysicsBody::SetFreezeRotation(glm::bvec3 frozen) {
    _freezeRotation = frozen;
    UpdateFactors();
}

bool PhysicsBody::IsSleeping() const {
    // True only once Bullet has put it fully to sleep; a body merely waiting to be put to sleep
    // still counts as awake.
    return _rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBody::WakeUp() {
    _rigid->activate(true);
}

void PhysicsBody::SetCanSleep(bool canSleep) {
    _canSleep = canSleep;
    UpdateActivation();
}

// Kinematic bodies, cars (wheels must keep working at a standstill) and bodies told so never sleep.
void PhysicsBody::UpdateActivation() {
    if (_kinematic || _vehicle || !_canSleep) {
        _rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION. The
        // activate call then restarts the idle timer, so the body does not doze off at once.
        _rigid->forceActivationState(ACTIVE_TAG);
        _rigid->activate(true);
    }
}

// Parts ----------------------------------------------------------------------------------------

PhysicsCollider* PhysicsBody::PartAt(int childIndex) const {
    // A lone part may be the body's shape itself, with no child index to go by.
    if (_solid.size() == 1 && _rigid->getCollisionShape() == _solid.front()->BulletShape())
        return _solid.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(_solid.size())) return nullptr;
    return _solid[static_cast<std::size_t>(childIndex)];
}

void PhysicsBody::AddPart(PhysicsCollider& collider) {
    // The compound's origin is the centre of mass, so a part at x = 1 with the centre at x = 0.25
    // becomes a child at x = 0.75.
    Pose local{collider.LocalPose().position - _centreOfMass, collider.LocalPose().rotation};
    _compound->addChildShape(ToBullet(local), collider.BulletShape());
    _solid.push_back(&collider);
    // Rule for all solid parts: _childIndex, the place in _solid and the child number in the
    // compound are the same. PartAt, UpdatePart and RemovePart rely on it.
    collider._childIndex = static_cast<int>(_solid.size()) - 1;
    Rebuild();
}

void PhysicsBody::RemovePart(PhysicsCollider& collider) {
    int index = collider._childIndex;
    assert(index >= 0 && index < static_cast<int>(_solid.size()) &&
           _solid[static_cast<std::size_t>(index)] == &collider);
    // Bullet moves the last child into the freed slot; mirror that.
    _compound->removeChildShapeByIndex(index);
    std::swap(_solid[static_cast<std::size_t>(index)], _solid.back());
    _solid.pop_back();
    // Removing A from A, B, C puts C in slot 0, so C's index becomes 0. If the last part was
    // removed, nothing moved and the slot no longer exists.
    if (index < static_cast<int>(_solid.size())) _solid[static_cast<std::size_t>(index)]->_childIndex = index;
    collider._childIndex = -1;
    // Also takes the removed part's own shape off the rigid body, in case it was serving as the
    // whole body's shape.
    Rebuild();
}

void PhysicsBody::UpdatePart(PhysicsCollider& collider) {
    Pose local{collider.LocalPose().position - _centreOfMass, collider.LocalPose().rotation};
    _compound->updateChildTransform(collider._childIndex, ToBullet(local), true);
    // An automatic centre of mass depends on where the parts are, so it follows the move; one set
    // explicitly stays.
    if (!_centreOfMassSet) ApplyCentreOfMass(AutomaticCentreOfMass());
    UpdateMassProperties();
    // Last, since a lone part that moved off the centre of mass can no longer serve as the shape
    // by itself.
    RefreshShape();
}

void PhysicsBody::AddRider(PhysicsCollider& trigger) {
    _riders.push_back(&trigger);
}

void PhysicsBody::RemoveRider(PhysicsCollider& trigger) {
    _riders.erase(std::remove(_riders.begin(), _riders.end(), &trigger), _riders.end());
}

void PhysicsBody::MoveRidersToBody() {
    for (PhysicsCollider* rider : _riders) {
        // Riders are not in the compound, so their poses are relative to the object's origin and
        // _centreOfMass is not subtracted.
        btTransform transform = ToBullet(Compose(_current, rider->LocalPose()));
        rider->OwnObject()->setWorldTransform(transform);
        rider->OwnObject()->setInterpolationWorldTransform(transform);
    }
}

// Vehicle --------------------------------------------------------------------------------------

PhysicsVehicle& PhysicsBody::EnsureVehicle() {
    if (!_vehicle) {
        _vehicle = std::make_unique<PhysicsVehicle>(*this);
        // Having a vehicle is one of the reasons not to sleep, so the activation state is worked
        // out again.
        UpdateActivation();
    }
    return *_vehicle;
}

void PhysicsBody::DropVehicle() {
    if (!_vehicle) return;
    _vehicle.reset();
    UpdateActivation();
}

// Stepping -------------------------------------------------------------------------------------

void PhysicsBody::BeforeStep(float dt) {
    // Taken before drag and before the solver changes it; collision events use it for the speed of
    // an impact.
    _velocityBeforeStep = Velocity();
    if (!_kinematic && _rigid->isActive()) {
        // With a drag of 2 and a step of 0.02 the speed is multiplied by 1 / 1.04, about 0.96. The
        // factor stays above zero however large the drag, so drag cannot reverse the motion, as
        // multiplying by 1 - drag * dt could.
        if (_drag > 0.0f)
            _rigid->setLinearVelocity(_rigid->getLinearVelocity() * (1.0f / (1.0f + _drag * dt)));
        if (_angularDrag > 0.0f) {
            _rigid->setAngularVelocity(_rigid->getAngularVelocity() * (1.0f / (1.0f + _angularDrag * dt)));
        }
    }
    // The request lasts for one step: 10 about y over 0.02 seconds adds 0.2 to the spin. It is
    // cleared on a kinematic body too, so it cannot surface later if the body turns dynamic.
    if (_pendingAngularAcceleration != glm::vec3(0.0f)) {
        if (!_kinematic) {
            btVector3 change = ToBullet(_pendingAngularAcceleration * dt) * _rigid->getAngularFactor();
            _rigid->setAngularVelocity(_rigid->getAngularVelocity() + change);
        }
        _pendingAngularAcceleration = glm::vec3(0.0f);
    }
    if (_vehicle && !_kinematic) _vehicle->BeforeStep(dt);
    // Riding triggers are tested where the body starts the step, as the body itself is.
    if (!_riders.empty()) MoveRidersToBody();
}

void PhysicsBody::AfterStep() {
    // Saved before _current is overwritten, so the two poses are one step apart.
    _previous = _current;
    Pose centre = CentreFramePose();
    // Undoes the offset added in Teleport: a centre at (0, 1.5, 0) with an unrotated offset of (0,
    // 0.5, 0) puts the origin at (0, 1, 0).
    _current = Pose{centre.position - centre.rotation * _centreOfMass, centre.rotation};
    if (_vehicle) _vehicle->UpdateWheelPoses();
}

// World membership -----------------------------------------------------------------------------

void PhysicsBody::AddToWorld() {
    assert(!_inWorld);
    const LayerTable& layers = _world->Layers();
    // The group is a single bit, 8 for layer 3. Bullet tests a pair only if each side's mask
    // contains the other's group.
    _world->Bullet().addRigidBody(_rigid.get(), static_cast<int>(LayerMask{1} << _layer),
                                  static_cast<int>(layers.CollisionMask(_layer)));
    _inWorld = true;
    UpdateActivation();
    // Adding gives the body the world's gravity; ours may differ.
    UpdateGravity();
}

void PhysicsBody::RemoveFromWorld() {
    assert(_inWorld);
    _world->Bullet().removeRigidBody(_rigid.get());
    _inWorld = false;
}

// Internals ------------------------------------------------------------------------------------

void PhysicsBody::Rebuild() {
    // Built from nothing each time, because parts may share a layer and removing one must not
    // clear a bit that another needs.
    _partLayers = 0;
    for (PhysicsCollider* part : _solid) _partLayers |= LayerMask{1} << part->Layer();
    // Settled before ChosenShape, which compares a lone part's position with the centre of mass.
    if (!_centreOfMassSet) ApplyCentreOfMass(AutomaticCentreOfMass());
    // Bullet caches collision algorithms per shape type: swap shapes out of the world.
    bool wasInWorld = _inWorld;
    if (wasInWorld) RemoveFromWorld();
    // Removing a child leaves the compound's stored bounds as they were.
    _compound->recalculateLocalAabb();
    _rigid->setCollisionShape(ChosenShape());
    UpdateMassProperties();
    if (wasInWorld) AddToWorld();
}

// Nothing, the lone part itself when it sits right at the centre of mass (a compound of one
// costs a good third more per contact), or the compound of all parts.
btCollisionShape* PhysicsBody::ChosenShape() const {
    if (_solid.empty()) return _empty.get();
    if (_solid.size() == 1) {
        const Pose& local = _solid.front()->LocalPose();
        glm::vec3 offset = local.position - _centreOfMass;
        // Within a millionth of a unit, since the limit is on the squared distance, and
        // practically unrotated. The absolute value is needed because a quaternion and its
        // negative are the same rotation.
        if (glm::dot(offset, offset) < 1e-12f && std::abs(local.rotation.w) > 1.0f - 1e-7f) {
            return _solid.front()->BulletShape();
        }
    }
    return _compound.get();
}

// After parts or the centre of mass moved: the same shape with new bounds, or another shape.
void PhysicsBody::RefreshShape() {
    btCollisionShape* shape = ChosenShape();
    if (shape == _rigid->getCollisionShape()) {
        if (_inWorld) _world->Bullet().updateSingleAabb(_rigid.get());
        return;
    }
    bool wasInWorld = _inWorld;
    if (wasInWorld) RemoveFromWorld();
    _rigid->setCollisionShape(shape);
    if (wasInWorld) AddToWorld();
}

void PhysicsBody::UpdateFactors() {
    _rigid->setLinearFactor(FactorOf(_freezePosition));
    _rigid->setAngularFactor(FactorOf(_freezeRotation));
    // Factors affect only later changes of velocity, so motion already under way along a newly
    // frozen axis has to be removed here.
    _rigid->setLinearVelocity(_rigid->getLinearVelocity() * _rigid->getLinearFactor());
    _rigid->setAngularVelocity(_rigid->getAngularVelocity() * _rigid->getAngularFactor());
}

void PhysicsBody::UpdateGravity() {
    int flags = _rigid->getFlags();
    if (_useGravity) {
        // The flag tells Bullet whether it may put the world's gravity on this body, which it
        // otherwise does on adding and when the world's gravity changes.
        _rigid->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores this as a force, acceleration times the current mass, so it must be set
        // again after a change of mass.
        _rigid->setGravity(ToBullet(_world->Gravity()));
    } else {
        _rigid->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        _rigid->setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace engine
