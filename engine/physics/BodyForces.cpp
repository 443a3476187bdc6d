// The force modes of PhysicsBody. Bullet integrates accumulated forces and torques in the next
// step and clears them after it; impulses and velocity changes take effect at once.
#include <cassert>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

// Non-finite pushes are a caller's bug (caught in debug builds) and would poison the body.
void PhysicsBody::AddForce(const glm::vec3& force, ForceMode mode) {
    assert(IsFinite(force));
    // A kinematic body has zero mass in Bullet (see UpdateMassProperties) and is not moved by
    // forces, so the push is dropped.
    if (_kinematic || !IsFinite(force)) return;
    btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            _rigid->applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass, so multiplying first cancels it: acceleration
            // 3 on mass 4 is applied as force 12.
            _rigid->applyCentralForce(value * _mass);
            break;
        case ForceMode::Impulse:
            _rigid->applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses the linear factor that Bullet applies to
            // forces and impulses, so it is multiplied in here to keep locked axes locked.
            _rigid->setLinearVelocity(_rigid->getLinearVelocity() + value * _rigid->getLinearFactor());
            break;
    }
    // Bullet does not integrate a sleeping body, so without waking it the push would have no
    // effect.
    _rigid->activate(true);
}

void PhysicsBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    assert(IsFinite(force) && IsFinite(worldPoint));
    if (_kinematic || !IsFinite(force) || !IsFinite(worldPoint)) return;
    btVector3 value = ToBullet(force);
    // Bullet expects the point relative to the centre of mass, in world axes, not as a world
    // position.
    btVector3 arm = ToBullet(worldPoint - WorldCentreOfMass());
    switch (mode) {
        case ForceMode::Force:
            _rigid->applyForce(value, arm);
            break;
        case ForceMode::Acceleration:
            _rigid->applyForce(value * _mass, arm);
            break;
        case ForceMode::Impulse:
            _rigid->applyImpulse(value, arm);
            break;
        case ForceMode::VelocityChange:
            // An impulse of velocity times mass changes the linear velocity by the given value;
            // the arm adds spin according to the inertia.
            _rigid->applyImpulse(value * _mass, arm);
            break;
    }
    _rigid->activate(true);
}

void PhysicsBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    assert(IsFinite(torque));
    if (_kinematic || !IsFinite(torque)) return;
    btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            _rigid->applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // This mode is only summed up here; no torque is handed to Bullet at this point.
            _pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _rigid->applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            _rigid->setAngularVelocity(_rigid->getAngularVelocity() + value * _rigid->getAngularFactor());
            break;
    }
    _rigid->activate(true);
}

// Strength falls off linearly with distance: at 4 from the centre with radius 10, 0.6 of it is
// left. A radius of zero or less means full strength at any distance. The distance uses the real
// centre, while the direction is taken from a point lowered by upwardModifier, which tilts the
// push upwards.
void PhysicsBody::AddExplosionForce(float strength, const glm::vec3& centre, float radius,
                                    float upwardModifier, ForceMode mode) {
    glm::vec3 target = WorldCentreOfMass();
    float distance = glm::length(target - centre);
    if (radius > 0.0f && distance > radius) return;
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    glm::vec3 direction = target - (centre - glm::vec3(0.0f, upwardModifier, 0.0f));
    float length = glm::length(direction);
    // A body right at the lowered point has no direction to be pushed in, so it goes straight up
    // instead of dividing by almost zero.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (strength * falloff), mode);
}

}  // namespace engine
