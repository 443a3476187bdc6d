#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Trackable.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btCompoundShape;
class btEmptyShape;
class btRigidBody;
class btVector3;

namespace engine {

class PhysicsCollider;
class PhysicsVehicle;
class PhysicsWheel;
class PhysicsWorld;
class Rigidbody;
struct WheelDesc;

struct BodyDesc {
    Pose pose;  // of the body's object origin
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};
    // The layer the collision matrix reads for the whole body.
    int layer = 0;
    Rigidbody* owner = nullptr;
};

// A rigid body: mass, velocities, forces, and the colliders that give it a shape. Its pose is
// the pose of its object's origin; the centre of mass sits at an offset from it. Dynamic bodies
// are moved by the simulation; kinematic ones go where they are told and push others.
// PhysicsWorld makes and destroys it; hold a WeakRef to it anywhere else.
class PhysicsBody final : public Trackable {
public:
    PhysicsBody(PhysicsWorld& world, const BodyDesc& desc);
    ~PhysicsBody() override;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsWorld* World() const { return _world; }
    Rigidbody* Owner() const { return _owner; }
    void SetOwner(Rigidbody* owner) { _owner = owner; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // Poses ------------------------------------------------------------------------------------
    // After the last step (or teleport); game code works with this one.
    Pose GetPose() const { return _current; }
    // After the step before; the renderer interpolates between the two.
    Pose PreviousPose() const { return _previous; }
    // alpha 0 is the previous pose, 1 the current one.
    Pose InterpolatedPose(float alpha) const;
    // Puts the body there at once, keeping its velocities; no interpolation from the old place.
    void Teleport(const Pose& pose);
    // Kinematic bodies: where to be after the next step; the simulation derives the velocity
    // that pushes others on the way. Dynamic bodies are teleported.
    void MoveKinematic(const Pose& pose);

    // Motion -----------------------------------------------------------------------------------
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    // The velocity of a world point carried by the body.
    glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;
    // The velocity at the start of the last step.
    glm::vec3 VelocityBeforeStep() const { return _velocityBeforeStep; }

    // Forces (ignored by kinematic bodies) -----------------------------------------------------
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre` that fades linearly to nothing at `radius` (radius 0: no fading).
    // The direction is taken from a centre lowered by `upwardModifier`, so objects lift; beyond
    // the radius nothing happens.
    void AddExplosionForce(float strength, const glm::vec3& centre, float radius, float upwardModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Properties -------------------------------------------------------------------------------
    float Mass() const { return _mass; }
    // Masses below kSmallestMass are raised to it.
    void SetMass(float mass);
    static constexpr float kSmallestMass = 1e-4f;
    // Each step the velocity is scaled by 1 / (1 + drag · dt); angular drag does the same to the
    // angular velocity.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UsesGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    // World axes along which the body does not move, and about which it does not turn.
    glm::bvec3 FrozenPosition() const { return _freezePosition; }
    glm::bvec3 FrozenRotation() const { return _freezeRotation; }
    void SetFreezePosition(glm::bvec3 frozen);
    void SetFreezeRotation(glm::bvec3 frozen);
    // In the object's frame. Follows the solid colliders (volume-weighted) until it is set.
    glm::vec3 CentreOfMass() const { return _centreOfMass; }
    void SetCentreOfMass(const glm::vec3& localPoint);
    void ResetCentreOfMass();
    glm::vec3 WorldCentreOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    // A body that may not sleep is simulated even at rest (for benchmarks and always-driven bodies).
    bool CanSleep() const { return _canSleep; }
    void SetCanSleep(bool canSleep);

    // Wheels over the raycast vehicle; null when none was added.
    PhysicsVehicle* Vehicle() const { return _vehicle.get(); }
    const std::vector<PhysicsCollider*>& SolidParts() const { return _solid; }
    // Every layer of its solid parts, for queries.
    LayerMask PartLayers() const { return _partLayers; }

    // Internals for the world, its colliders and wheels ---------------------------------------
    btRigidBody* Bullet() const { return _rigid.get(); }
    PhysicsCollider* PartAt(int childIndex) const;
    void AddPart(PhysicsCollider& collider);
    void RemovePart(PhysicsCollider& collider);
    void UpdatePart(PhysicsCollider& collider);
    void AddRider(PhysicsCollider& trigger);
    void RemoveRider(PhysicsCollider& trigger);
    const std::vector<PhysicsCollider*>& Riders() const { return _riders; }
    PhysicsVehicle& EnsureVehicle();
    void DropVehicle();
    void BeforeStep(float dt);
    void AfterStep();
    // The Bullet transform sits at the centre of mass.
    Pose CentreFramePose() const;
    bool InWorld() const { return _inWorld; }
    void AddToWorld();
    void RemoveFromWorld();

private:
    void Rebuild();
    btCollisionShape* ChosenShape() const;
    void RefreshShape();
    void UpdateMassProperties();
    void UpdateFactors();
    void UpdateGravity();
    void ApplyCentreOfMass(const glm::vec3& centre);
    glm::vec3 AutomaticCentreOfMass() const;
    btVector3 PartsInertia() const;
    void MoveRidersToBody();
    void UpdateActivation();

    PhysicsWorld* _world;
    Rigidbody* _owner;
    int _layer;
    float _mass;
    float _drag;
    float _angularDrag;
    bool _useGravity;
    bool _kinematic;
    glm::bvec3 _freezePosition;
    glm::bvec3 _freezeRotation;
    glm::vec3 _centreOfMass{0.0f};
    bool _centreOfMassSet = false;
    Pose _current;
    Pose _previous;
    glm::vec3 _velocityBeforeStep{0.0f};
    // Torque given as an angular acceleration, applied at the next step.
    glm::vec3 _pendingAngularAcceleration{0.0f};
    LayerMask _partLayers = 0;
    bool _inWorld = false;
    bool _canSleep = true;

    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btEmptyShape> _empty;
    std::unique_ptr<btRigidBody> _rigid;
    // Parallel to the compound's children: child i is _solid[i].
    std::vector<PhysicsCollider*> _solid;
    // Trigger volumes that ride on the body with their own collision objects.
    std::vector<PhysicsCollider*> _riders;
    std::unique_ptr<PhysicsVehicle> _vehicle;
};

}  // namespace engine
