#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Rotation helpers in the engine's convention: left-handed, y up, +z forward, +x right.
// A positive angle about +y turns +z towards +x (a right turn seen from above).
// Euler angles are in degrees (x = pitch, y = yaw, z = roll) and apply roll first, then pitch,
// then yaw, about the fixed world axes: q = yaw * pitch * roll.
namespace engine {

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

glm::quat EulerDegrees(const glm::vec3& degrees);
// Angles in (-180, 180]; pitch in [-90, 90]. At straight up or down the roll is folded into the yaw.
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

// The rotation that turns +z to `forward` with +y as close to `up` as it can.
// A zero `forward` gives the identity; `forward` parallel to `up` picks another up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);

// Shortest-path interpolations; t is clamped to 0..1.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);

// Angle between two rotations in degrees, 0..180.
float AngleDegrees(const glm::quat& a, const glm::quat& b);

}  // namespace engine
