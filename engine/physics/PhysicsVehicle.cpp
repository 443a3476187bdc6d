#include "engine/physics/PhysicsVehicle.h"

#include <algorithm>
#include <cassert>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionObjects.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerTable.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// A limit Bullet applies per wheel; ours come from the spring, so keep it out of the way.
constexpr float kMaxSuspensionForce = 1e7f;

// Wheel rays see the solid colliders the body collides with, except the body itself, trigger
// volumes and walking characters. Bullet's own caster only sees rigid bodies, which would
// leave the car falling through static ground.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    explicit WheelRaycaster(PhysicsBody& body) : _body(&body) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& rayFrom, const btVector3& rayTo, const PhysicsBody& body,
                     const LayerTable& layers)
                : ClosestRayResultCallback(rayFrom, rayTo),
                  self(body.Bullet()),
                  layer(body.Layer()),
                  table(&layers) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == self || !object->hasContactResponse()) return false;
                if (IsTriggerObject(object) || IsCharacterObject(object)) return false;
                return table->Collide(layer, ObjectLayer(object));
            }
            const btCollisionObject* self;
            int layer;
            const LayerTable* table;
        };
        PhysicsWorld& world = *_body->World();
        Callback callback(from, to, *_body, world.Layers());
        world.Bullet().rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    PhysicsBody* _body;
};

}  // namespace

// Wheels ---------------------------------------------------------------------------------------

PhysicsWheel::PhysicsWheel(PhysicsVehicle& vehicle, const WheelDesc& desc, int index)
    : _vehicle(&vehicle), _desc(desc), _index(index) {}

PhysicsBody& PhysicsWheel::Body() const {
    return _vehicle->Body();
}

void PhysicsWheel::SetDesc(const WheelDesc& desc) {
    _desc = desc;
    _vehicle->ConfigureWheel(_index);
}

Pose PhysicsWheel::WorldPose() const {
    return ToPose(_vehicle->Bullet().getWheelInfo(_index).m_worldTransform);
}

// Vehicle --------------------------------------------------------------------------------------

PhysicsVehicle::PhysicsVehicle(PhysicsBody& body) : _body(&body) {
    btRaycastVehicle::btVehicleTuning tuning;
    _raycaster = std::make_unique<WheelRaycaster>(body);
    _vehicle = std::make_unique<btRaycastVehicle>(tuning, body.Bullet(), _raycaster.get());
    // Right x, up y, forward z.
    _vehicle->setCoordinateSystem(0, 1, 2);
}

PhysicsVehicle::~PhysicsVehicle() = default;

PhysicsWheel& PhysicsVehicle::AddWheel(const WheelDesc& desc) {
    btRaycastVehicle::btVehicleTuning tuning;
    // Down along -y, axle along -x: with these Bullet drives forwards along +z, and a positive
    // steering value turns +z towards +x (right).
    _vehicle->addWheel(ToBullet(desc.position - _body->CentreOfMass()), btVector3(0, -1, 0),
                       btVector3(-1, 0, 0), desc.suspensionDistance, desc.radius, tuning, false);
    int index = static_cast<int>(_wheels.size());
    _wheels.push_back(std::make_unique<PhysicsWheel>(*this, desc, index));
    ConfigureWheel(index);
    return *_wheels.back();
}

void PhysicsVehicle::RemoveWheel(PhysicsWheel& wheel) {
    int index = wheel._index;
    assert(index >= 0 && index < static_cast<int>(_wheels.size()) &&
           _wheels[static_cast<std::size_t>(index)].get() == &wheel);
    // Bullet's array moves the last wheel into the freed slot; mirror that.
    _vehicle->m_wheelInfo.removeAtIndex(index);
    std::swap(_wheels[static_cast<std::size_t>(index)], _wheels.back());
    _wheels.pop_back();
    if (index < static_cast<int>(_wheels.size())) _wheels[static_cast<std::size_t>(index)]->_index = index;
}

void PhysicsVehicle::ConfigureWheel(int index) {
    const WheelDesc& desc = _wheels[static_cast<std::size_t>(index)]->_desc;
    btWheelInfo& info = _vehicle->getWheelInfo(index);
    info.m_chassisConnectionPointCS = ToBullet(desc.position - _body->CentreOfMass());
    info.m_suspensionRestLength1 = std::max(desc.suspensionDistance, 0.0f);
    // In centimetres: the wheel may travel all the way up to its mount.
    info.m_maxSuspensionTravelCm = std::max(desc.suspensionDistance, 0.0f) * 100.0f;
    info.m_wheelsRadius = std::max(desc.radius, 0.01f);
    info.m_frictionSlip = std::max(desc.frictionSlip, 0.0f);
    info.m_rollInfluence = desc.rollInfluence;
    info.m_maxSuspensionForce = kMaxSuspensionForce;
    _vehicle->updateWheelTransform(index, false);
}

void PhysicsVehicle::UpdateMountPoints() {
    for (std::size_t i = 0; i < _wheels.size(); ++i) {
        _vehicle->getWheelInfo(static_cast<int>(i)).m_chassisConnectionPointCS =
            ToBullet(_wheels[i]->_desc.position - _body->CentreOfMass());
    }
}

// Bullet's vehicle is meant to run as an action after the step's integration, which leaves the
// springs' push in the body's velocity when the step ends (a parked car would read 0.2 m/s
// upwards). Run before the step instead, so gravity and springs cancel within it.
void PhysicsVehicle::BeforeStep(float dt) {
    ApplyControls(dt);
    _vehicle->updateVehicle(dt);
    for (std::size_t i = 0; i < _wheels.size(); ++i) {
        const btWheelInfo& info = _vehicle->getWheelInfo(static_cast<int>(i));
        _wheels[i]->_grounded = info.m_raycastInfo.m_isInContact;
        _wheels[i]->_rpm = dt > 0.0f ? info.m_deltaRotation / (2.0f * kPi) / dt * 60.0f : 0.0f;
    }
}

void PhysicsVehicle::ApplyControls(float dt) {
    // Bullet's spring and damper rates are per unit of the body's mass.
    float mass = _body->IsKinematic() ? 1.0f : _body->Mass();
    for (std::size_t i = 0; i < _wheels.size(); ++i) {
        const PhysicsWheel& wheel = *_wheels[i];
        int index = static_cast<int>(i);
        btWheelInfo& info = _vehicle->getWheelInfo(index);
        info.m_suspensionStiffness = wheel._desc.spring / mass;
        info.m_wheelsDampingCompression = wheel._desc.damper / mass;
        info.m_wheelsDampingRelaxation = wheel._desc.damper / mass;
        float radius = info.m_wheelsRadius;
        _vehicle->applyEngineForce(wheel._motorTorque / radius, index);
        // Bullet brakes with at most this impulse per step, and only while no engine force is set.
        _vehicle->setBrake(std::max(wheel._brakeTorque, 0.0f) / radius * dt, index);
        _vehicle->setSteeringValue(wheel._steerAngle * kPi / 180.0f, index);
    }
}

// Bullet's wheel transform update also clears the contact flag, hence the copy in BeforeStep.
void PhysicsVehicle::UpdateWheelPoses() {
    for (int i = 0; i < _vehicle->getNumWheels(); ++i) _vehicle->updateWheelTransform(i, false);
}

}  // namespace engine
