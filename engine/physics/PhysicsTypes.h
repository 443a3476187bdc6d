#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Plain records shared by the physics world and its users. Units: metres, seconds, kilograms,
// newtons; angular velocities in radians per second. Left-handed, y up, +z forward, +x right.
namespace engine {

class PhysicsCollider;

// Where something sits: a position and a unit rotation.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// At `position`, not turned. (Beware `Pose{p, {}}`: a value-initialised glm::quat is all zeros.)
inline Pose PoseAt(const glm::vec3& position) {
    return Pose{position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
}

// `local`, given in `parent`'s frame, in the frame `parent` is given in.
inline Pose Compose(const Pose& parent, const Pose& local) {
    return Pose{parent.position + parent.rotation * local.position, parent.rotation * local.rotation};
}

// `world`, given in the frame `parent` is given in, expressed in `parent`'s frame.
inline Pose Relative(const Pose& parent, const Pose& world) {
    glm::quat back = glm::inverse(parent.rotation);
    return Pose{back * (world.position - parent.position), back * world.rotation};
}

inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Pose& pose) {
    const glm::quat& q = pose.rotation;
    return IsFinite(pose.position) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::isfinite(q.w) && glm::dot(q, q) > 0.5f;
}

// Equal up to float noise.
inline bool SamePose(const Pose& a, const Pose& b) {
    glm::vec3 d = a.position - b.position;
    return glm::dot(d, d) < 1e-10f && std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

// How a force argument changes a body's motion.
enum class ForceMode {
    Force,           // newtons, spread over the next step: Δv = F / m · dt
    Acceleration,    // units per second squared over the next step, whatever the mass: Δv = a · dt
    Impulse,         // newton-seconds, at once: Δv = J / m
    VelocityChange,  // units per second, at once, whatever the mass: Δv = v
};

// Bit i stands for layer i of the layer table.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayersMask = 0xFFFFFFFFu;

// Whether ray casts and overlap tests see trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// Collider shapes, in world units (scale already applied), around the collider's own pose.
struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};
struct SphereShape {
    float radius = 0.5f;
};
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int axis = 1;         // 0 x, 1 y, 2 z
};
// Triangles for static level geometry: three indices per triangle.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};
struct MeshShape {
    std::shared_ptr<const TriangleMesh> mesh;
    glm::vec3 scale{1.0f};
};
using ShapeDesc = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

struct PhysicsRayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    PhysicsCollider* collider = nullptr;
};

// One point of a contact between two colliders. The normal points from the second collider
// of the pair towards the first (the way the first would be pushed out).
struct PhysicsContact {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;  // negative while the shapes overlap
};

// Two colliders that started touching in the last step. `relativeVelocity` is the first body's
// velocity minus the second's, both taken before the step (the speed of the impact).
struct CollisionEvent {
    PhysicsCollider* first = nullptr;
    PhysicsCollider* second = nullptr;
    std::vector<PhysicsContact> contacts;
    glm::vec3 relativeVelocity{0.0f};
};

// A collider entering or leaving a trigger volume in the last step.
struct TriggerEvent {
    PhysicsCollider* trigger = nullptr;
    PhysicsCollider* other = nullptr;
    bool entered = true;
};

}  // namespace engine
