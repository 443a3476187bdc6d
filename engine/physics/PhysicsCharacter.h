#pragma once

#include <cstdint>

#include "engine/base/Trackable.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class PhysicsCollider;
class PhysicsWorld;

struct CharacterDesc {
    glm::vec3 position{0.0f};            // of the character's object origin
    glm::vec3 center{0.0f, 1.0f, 0.0f};  // of the capsule, from the origin
    float radius = 0.5f;
    float height = 2.0f;       // end to end, caps included
    float skinWidth = 0.02f;   // gap kept to what it touches
    float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
    int layer = 0;
    Collider* owner = nullptr;
};

// What a move ran into.
enum CharacterHit : std::uint32_t {
    kCharacterHitNone = 0,
    kCharacterHitSides = 1,
    kCharacterHitAbove = 2,
    kCharacterHitBelow = 4,
};

// An upright capsule moved by sweeps rather than by forces: it stops at solid colliders and
// slides along them, stands on walkable ground and falls under gravity. It pushes nothing, and
// dynamic bodies that run into it bounce off as off a wall. Trigger volumes see its capsule.
class PhysicsCharacter final : public Trackable {
public:
    PhysicsCharacter(PhysicsWorld& world, const CharacterDesc& desc);
    ~PhysicsCharacter() override;
    PhysicsCharacter(const PhysicsCharacter&) = delete;
    PhysicsCharacter& operator=(const PhysicsCharacter&) = delete;

    // Its capsule in the world, for triggers and queries.
    PhysicsCollider& GetCollider() const { return *_collider; }
    const CharacterDesc& Desc() const { return _desc; }
    void SetShape(float radius, float height, const glm::vec3& center);

    glm::vec3 Position() const { return _position; }
    // Puts it there without sweeping.
    void Teleport(const glm::vec3& position);

    // Moves by `displacement`, stopping at and sliding along what is in the way. Returns the
    // CharacterHit bits of what it ran into.
    std::uint32_t Move(const glm::vec3& displacement);
    // Walks with a horizontal `velocity` (its y is ignored) for `dt` seconds, falling under the
    // world's gravity while not on the ground.
    std::uint32_t SimpleMove(const glm::vec3& velocity, float dt);

    bool IsGrounded() const { return _grounded; }
    // The velocity of the last move, as it came out.
    glm::vec3 Velocity() const { return _velocity; }

private:
    struct SweepHit;
    bool Sweep(const glm::vec3& from, const glm::vec3& to, SweepHit* hit) const;
    std::uint32_t Slide(glm::vec3 displacement, bool horizontal);
    void RecoverFromPenetration();
    void SyncObject();
    glm::vec3 CapsuleCentre() const { return _position + _desc.center; }

    PhysicsWorld* _world;
    CharacterDesc _desc;
    glm::vec3 _position;
    PhysicsCollider* _collider = nullptr;
    float _fallSpeed = 0.0f;
    bool _grounded = false;
    glm::vec3 _velocity{0.0f};
    float _walkableCos = 0.7071f;
};

}  // namespace engine
