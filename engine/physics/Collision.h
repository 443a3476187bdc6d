#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point where two colliders touch, seen from one of them.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points out of the other collider, towards this one: the way this one is pushed.
    glm::vec3 normal{0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative while the shapes overlap
};

// What OnCollision hands each of the two objects when their colliders start touching.
class Collision {
public:
    // The other object's collider and rigid body (null for a static collider).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // Deepest first; at least one.
    std::vector<ContactPoint> contacts;
    // This side's velocity minus the other's, both from before the impact.
    glm::vec3 relativeVelocity{0.0f};

    // The other object.
    SceneObject* Object() const;
    const ContactPoint& GetContact(std::size_t index) const { return contacts[index]; }
};

// A ray-cast hit on a scene collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null
};

}  // namespace engine
