/*
 * Converts between Euler angles, directions and quaternions, and blends or compares rotations.
 * Results are normalized so that rounding does not build up over repeated use.
 */
#include "engine/scene/Rotations.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat EulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat pitch = glm::angleAxis(r.x, kWorldRight);
    glm::quat yaw = glm::angleAxis(r.y, kWorldUp);
    glm::quat roll = glm::angleAxis(r.z, kWorldForward);
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
    // glm matrices are column-major: m[column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // The third column is where +z ends up, and its y is minus the sine of the pitch. Rounding can
    // push it just past 1, where asin gives NaN.
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near vertical the cosine of the pitch, a factor in all the terms used above, is almost
        // zero. Only yaw and roll combined can be recovered: (90, 30, 10) comes back as (90, 20,
        // 0).
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] <= -180.0f) degrees[i] += 360.0f;
    }
    return degrees;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 z = forward / length;
    // Up +y and forward +z give +x. Swapping the operands would turn the result upside down.
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any side will do, keep it stable.
        x = glm::cross(std::abs(z.y) < 0.9f ? kWorldUp : kWorldForward, z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; a negative dot means the blend would take the long way
    // round.
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(glm::slerp(from, target, t));
}

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + target * t);
}

float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. A dot of
    // 0.7071 gives 2 × 45 = 90 degrees.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace engine
