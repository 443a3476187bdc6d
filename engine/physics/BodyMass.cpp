// Mass, inertia and the centre of mass of PhysicsBody.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsVehicle.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

float ShapeVolume(const ShapeDesc& shape) {
    constexpr float kPi = 3.14159265f;
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        return 8.0f * box->halfExtents.x * box->halfExtents.y * box->halfExtents.z;
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        return 4.0f / 3.0f * kPi * sphere->radius * sphere->radius * sphere->radius;
    }
    if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
        float r = capsule->radius;
        float straight = std::max(0.0f, capsule->height - 2.0f * r);
        return kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r;
    }
    return 0.0f;
}

}  // namespace

void PhysicsBody::SetMass(float mass) {
    // Bullet takes zero mass to mean a body that cannot move, so the mass is kept at kSmallestMass
    // or more.
    _mass = std::max(mass, kSmallestMass);
    UpdateMassProperties();
}

void PhysicsBody::SetCentreOfMass(const glm::vec3& localPoint) {
    _centreOfMassSet = true;
    // The centre moves first because PartsInertia measures the parts' offsets from it.
    ApplyCentreOfMass(localPoint);
    UpdateMassProperties();
    RefreshShape();
}

void PhysicsBody::ResetCentreOfMass() {
    _centreOfMassSet = false;
    ApplyCentreOfMass(AutomaticCentreOfMass());
    UpdateMassProperties();
    RefreshShape();
}

glm::vec3 PhysicsBody::WorldCentreOfMass() const {
    return ToGlm(_rigid->getWorldTransform().getOrigin());
}

void PhysicsBody::UpdateMassProperties() {
    if (_kinematic) {
        _rigid->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // The factor 0.1 is a solid ball's 2/5 * m * r * r with r = 0.5.
        if (_solid.empty()) {
            // A solid ball of half a unit across, so a body without colliders still turns sensibly.
            inertia = btVector3(1, 1, 1) * (0.1f * _mass);
        } else {
            inertia = PartsInertia();
        }
        _rigid->setMassProps(_mass, inertia);
    }
    // setMassProps changes the inertia in the body's own axes; this call renews the world-space
    // one that Bullet uses for torques.
    _rigid->updateInertiaTensor();
    // Bullet stores gravity as a force, so it must follow the mass.
    UpdateGravity();
}

// Moves the body's origin to the new centre without moving the object in the world. The object's
// pose must be worked out before _centreOfMass is overwritten. Unrotated, with the body at x = 5
// and an old centre of 1, the object is at 4; a new centre of 3 puts the body at 7. A part at
// local 2 becomes child offset -1 and stays at world 6.
void PhysicsBody::ApplyCentreOfMass(const glm::vec3& centre) {
    Pose frame = CentreFramePose();
    Pose object{frame.position - frame.rotation * _centreOfMass, frame.rotation};
    _centreOfMass = centre;
    for (std::size_t i = 0; i < _solid.size(); ++i) {
        const Pose& local = _solid[i]->LocalPose();
        // Child i of the compound must be the collider _solid[i], so both lists have to keep the
        // same order. Passing false puts off the bounds update, which is done once after the loop.
        _compound->updateChildTransform(static_cast<int>(i),
                                        ToBullet(Pose{local.position - centre, local.rotation}), false);
    }
    _compound->recalculateLocalAabb();
    btTransform moved = ToBullet(Compose(object, PoseAt(centre)));
    _rigid->setWorldTransform(moved);
    // Bullet interpolates from this transform; left at the old origin, it would show the shift of
    // the centre as motion.
    _rigid->setInterpolationWorldTransform(moved);
    if (_vehicle) _vehicle->UpdateMountPoints();
    // Refreshes the bounds in the broadphase, which would otherwise stay at the old place until
    // they are next updated.
    if (_inWorld) _world->Bullet().updateSingleAabb(_rigid.get());
}

// Each part's share of the mass goes by its volume; its inertia is turned into the body's axes
// and moved to the centre of mass (keeping only the diagonal, which is what Bullet takes).
btVector3 PhysicsBody::PartsInertia() const {
    float totalVolume = 0.0f;
    for (PhysicsCollider* part : _solid) totalVolume += ShapeVolume(part->Shape());
    glm::vec3 inertia(0.0f);
    for (PhysicsCollider* part : _solid) {
        // If no part has a volume, the mass is split evenly, which also avoids dividing by zero.
        float share = totalVolume > 0.0f ? ShapeVolume(part->Shape()) / totalVolume
                                         : 1.0f / static_cast<float>(_solid.size());
        float partMass = _mass * share;
        btVector3 own(0, 0, 0);
        part->BulletShape()->calculateLocalInertia(partMass, own);
        glm::mat3 turn = glm::mat3_cast(part->LocalPose().rotation);
        glm::mat3 turned =
            turn * glm::mat3(glm::vec3(own.x(), 0, 0), glm::vec3(0, own.y(), 0), glm::vec3(0, 0, own.z())) *
            glm::transpose(turn);
        glm::vec3 offset = part->LocalPose().position - _centreOfMass;
        float distance2 = glm::dot(offset, offset);
        for (int axis = 0; axis < 3; ++axis) {
            // The parallel axis theorem: each axis gains mass times the squared distance from that
            // axis. For mass 2 at offset (3, 0, 4), x gains 2 * (25 - 9) = 32, y gains 50 and z
            // gains 18.
            inertia[axis] += turned[axis][axis] + partMass * (distance2 - offset[axis] * offset[axis]);
        }
    }
    return ToBullet(inertia);
}

// Averages the parts' positions weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give 3.
// Without any volume it is the object's own origin.
glm::vec3 PhysicsBody::AutomaticCentreOfMass() const {
    glm::vec3 sum(0.0f);
    float volume = 0.0f;
    for (PhysicsCollider* part : _solid) {
        float partVolume = ShapeVolume(part->Shape());
        sum += part->LocalPose().position * partVolume;
        volume += partVolume;
    }
    return volume > 0.0f ? sum / volume : glm::vec3(0.0f);
}

}  // namespace engine
