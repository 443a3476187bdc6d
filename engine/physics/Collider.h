#pragma once

#include <cstdint>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentFactory;
class PhysicsCollider;
class Rigidbody;
class ScenePhysics;

// A collision shape on its object: part of the nearest rigid body above it (on the object or an
// ancestor), or static when there is none. A trigger volume reports OnTriggerEnter/Exit instead
// of blocking. Sizes are scaled by the object's world scale; `centre` is in the object's frame.
class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    const glm::vec3& Centre() const { return _centre; }
    void SetCentre(const glm::vec3& centre);

    // The body this collider is part of, or null.
    Rigidbody* AttachedRigidbody() const;
    // Its shape in the physics world while enabled on an active object (null if it has none).
    PhysicsCollider* GetPhysicsCollider() const;

    // The shape for an object of world scale `scale`.
    virtual ShapeDesc MakeShape(const glm::vec3& scale) const = 0;
    // For error lines: "BoxCollider".
    virtual const char* TypeName() const = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Subclasses call this when their size changed.
    void ShapeChanged();

    bool _isTrigger = false;
    glm::vec3 _centre{0.0f};
    ScenePhysics* _system = nullptr;

private:
    friend class ScenePhysics;
    friend void RegisterPhysicsComponents(ComponentFactory& factory);

    // Placed as a shape by the scene (a character's capsule is not).
    bool _inShapeList = false;
    WeakRef<PhysicsCollider> _physics;
    WeakRef<Rigidbody> _attached;
    // The transform stamp and scale it was last placed with.
    std::uint64_t _stamp = 0;
    glm::vec3 _placedScale{1.0f};
};

}  // namespace engine
