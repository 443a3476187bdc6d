#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentFactory;
class PhysicsBody;
class ScenePhysics;

// What a body may not do, as flags: FreezePositionX stops movement along world x, and so on.
enum class RigidbodyConstraint : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
std::span<const std::pair<std::string_view, RigidbodyConstraint>> FieldEnumNames(RigidbodyConstraint);

// Makes its object a rigid body: the simulation moves it (dynamic) or it follows its transform
// and pushes others (kinematic). Colliders on the object and its children, down to the next
// rigid body, make up its shape; wheel colliders below it drive it. Game code sees the pose of
// the last physics step in the transform; the renderer draws between the last two.
class Rigidbody final : public Component, public RenderPoseSource {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // Motion. Before the body exists (the component not yet alive) these read zero and do nothing.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float strength, const glm::vec3& centre, float radius, float upwardModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The physics pose. Setting it moves the body at once (velocities kept) and the transform with it.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Kinematic bodies get there over the next step, pushing what is in the way.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    // RigidbodyConstraint bits.
    std::uint32_t Constraints() const { return _constraints; }
    void SetConstraints(std::uint32_t constraints);
    void SetConstraints(RigidbodyConstraint constraints) {
        SetConstraints(static_cast<std::uint32_t>(constraints));
    }
    // In the object's frame; follows the colliders until set.
    glm::vec3 CentreOfMass() const;
    void SetCentreOfMass(const glm::vec3& localPoint);
    void ResetCentreOfMass();
    glm::vec3 WorldCentreOfMass() const;

    bool IsSleeping() const;
    void WakeUp();

    // The body in the physics world while the component is enabled on an active object.
    PhysicsBody* Body() const;

    bool RenderPose(float interpolation, glm::vec3& position, glm::quat& rotation) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ScenePhysics;
    friend void RegisterPhysicsComponents(ComponentFactory& factory);

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    std::uint32_t _constraints = 0;
    glm::vec3 _centreOfMass{0.0f};
    bool _centreOfMassSet = false;

    ScenePhysics* _system = nullptr;
    WeakRef<PhysicsBody> _body;
    // What the physics last wrote into the transform, to tell when someone else moved it.
    std::uint64_t _stamp = 0;
    glm::vec3 _writtenLocalPosition{0.0f};
    glm::quat _writtenLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
