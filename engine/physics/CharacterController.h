#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

class PhysicsCharacter;

// An upright capsule that walks: SimpleMove(velocity) each frame moves it across at that speed,
// stopping at and sliding along walls, and lets it fall while off the ground. It is a collider
// for trigger volumes and ray casts, but not part of any rigid body, and it pushes nothing.
// `centre` defaults to (0, 1, 0): a 2-unit capsule standing on the object's origin.
class CharacterController final : public Collider {
public:
    CharacterController() { _centre = glm::vec3(0.0f, 1.0f, 0.0f); }

    // Walks with `velocity` (units per second; its y is ignored) for this frame's delta time (the
    // fixed step inside OnPhysicsStep), under gravity. True when it ends on the ground.
    bool SimpleMove(const glm::vec3& velocity);
    // Moves by `displacement`; CharacterHit bits of what it ran into.
    std::uint32_t Move(const glm::vec3& displacement);
    bool IsGrounded() const;
    glm::vec3 Velocity() const;

    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetShape(float radius, float height, const glm::vec3& centre);

    ShapeDesc MakeShape(const glm::vec3& scale) const override;
    const char* TypeName() const override { return "CharacterController"; }
    PhysicsCharacter* Character() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ScenePhysics;
    friend void RegisterPhysicsComponents(ComponentFactory& factory);

    void PullTransform(PhysicsCharacter& character);
    void WritePosition(PhysicsCharacter& character);

    float _radius = 0.5f;
    float _height = 2.0f;
    float _skinWidth = 0.02f;
    float _slopeLimit = 45.0f;
    WeakRef<PhysicsCharacter> _character;
    std::uint64_t _characterStamp = 0;
};

}  // namespace engine
