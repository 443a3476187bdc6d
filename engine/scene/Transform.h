#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Trackable.h"

namespace engine {

class SceneObject;

// Where a scene object sits: position, rotation (unit quaternion) and scale relative to its
// parent, and the same in world space. World values are cached and recomputed only after
// this transform or one of its ancestors changed. Left-handed, y up, +z forward, +x right.
class Transform final : public Trackable {
public:
    explicit Transform(SceneObject& object) : _object(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return *_object; }
    // The parent object's transform, or null at the root.
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalPose(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // World scale as the product of the scales up the chain (ignores skew from rotated parents).
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns so that Forward() points along `direction`, keeping world up; zero does nothing.
    void SetForward(const glm::vec3& direction);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    // Moves by a world-space offset.
    void Translate(const glm::vec3& worldOffset);
    // Turns by `rotation` about world axes (applied after the current rotation).
    void RotateWorld(const glm::quat& rotation);
    // Turns by `rotation` about its own axes.
    void RotateLocal(const glm::quat& rotation);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    // Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

    // Changes whenever the world pose may have changed (this transform or an ancestor moved),
    // so a system that mirrors poses (physics) can tell whether someone else moved the object.
    std::uint64_t PoseStamp() const { return _poseStamp; }

    // Called by SceneObject when the parent changes.
    void MarkWorldDirty();

private:
    friend class World;

    void UpdateWorld() const;

    SceneObject* _object;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    mutable bool _worldDirty = true;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    std::uint64_t _poseStamp = 0;
};

}  // namespace engine
