/*
 * Keeps each transform's local pose as the source of truth and derives the world pose from it on
 * demand. Local setters store a value and mark the subtree dirty; world getters go through
 * UpdateWorld, which refreshes the ancestors first and then this node's cache. World setters
 * convert their argument into the parent's space and end in the local setters, so dirtiness and
 * the pose stamp are handled in one place.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* parent = _object->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkWorldDirty() {
    // A dirty transform always has dirty descendants, so the walk stops at the first dirty one.
    if (_worldDirty) return;
    // Set before the children are visited and cleared only by UpdateWorld, so repeated moves
    // between two reads walk the subtree once.
    _worldDirty = true;
    ++_poseStamp;
    for (const auto& child : _object->Children()) child->GetTransform().MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    if (!_worldDirty) return;
    // Applied right to left: scale, then rotation, then translation, so a node's own scale does
    // not stretch its offset from the parent.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    if (const Transform* parent = Parent()) {
        // The parent refreshes itself first, so a clean node has clean ancestors. With a parent at
        // (10,0,0) scaled by 2, a local position of (1,0,0) lands at (12,0,0).
        _localToWorld = parent->LocalToWorld() * local;
        // Kept apart from the matrix, which may hold scale and skew; normalizing stops rounding
        // errors from growing down the chain.
        _worldRotation = glm::normalize(parent->Rotation() * _localRotation);
        _worldScale = parent->LossyScale() * _localScale;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldDirty = false;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    _worldDirty = false;  // force the walk: this node's stamp must change even if it was dirty
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    _worldDirty = false;
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    _worldDirty = false;
    MarkWorldDirty();
}

// Sets both parts with one walk, so the stamp rises once instead of twice.
void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& rotation) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    _worldDirty = false;
    MarkWorldDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEulerDegrees(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerDegrees(degrees));
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return _worldScale;
}

void Transform::SetPosition(const glm::vec3& position) {
    if (const Transform* parent = Parent()) {
        SetLocalPosition(parent->InverseTransformPoint(position));
    } else {
        SetLocalPosition(position);
    }
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (const Transform* parent = Parent()) {
        // World is parent times local, so the parent is undone on the left: under a parent yawed
        // 90 degrees, a world yaw of 120 becomes a local yaw of 30.
        SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
    } else {
        SetLocalRotation(rotation);
    }
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (const Transform* parent = Parent()) {
        SetLocalPose(parent->InverseTransformPoint(position), glm::inverse(parent->Rotation()) * rotation);
    } else {
        SetLocalPose(position, rotation);
    }
}

glm::vec3 Transform::EulerAngles() const {
    return ToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerDegrees(degrees));
}

glm::vec3 Transform::Forward() const {
    return Rotation() * kWorldForward;
}
glm::vec3 Transform::Right() const {
    return Rotation() * kWorldRight;
}
glm::vec3 Transform::Up() const {
    return Rotation() * kWorldUp;
}

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, kWorldUp));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    glm::vec3 direction = worldPoint - Position();
    // A point at the eye gives no direction to normalize, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

void Transform::Translate(const glm::vec3& worldOffset) {
    SetPosition(Position() + worldOffset);
}
void Transform::RotateWorld(const glm::quat& rotation) {
    SetRotation(rotation * Rotation());
}
void Transform::RotateLocal(const glm::quat& rotation) {
    SetLocalRotation(_localRotation * rotation);
}

const glm::mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    // Inverted anew on each call; take the matrix once when converting many points. Needs non-zero
    // scale on every axis up the chain.
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    // The w of 1 lets the matrix's translation apply.
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

}  // namespace engine
