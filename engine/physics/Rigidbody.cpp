/*
 * Gives game code a rigid body as a component. Settings are kept in the component's own fields and
 * passed on to a PhysicsBody whenever there is one, so they last through disabling and are used
 * when ScenePhysics builds the next body. OnEnabled registers with the world's ScenePhysics and
 * OnDisabled withdraws, and between them Body() can give the live body. The pose setters move the
 * body and have ScenePhysics write the transform back. The stamp and written local pose, shared
 * with ScenePhysics, tell physics writes from moves by game code.
 */
#include "engine/physics/Rigidbody.h"

#include <array>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

// The argument only selects the overload; its value is not read. The table is static because the
// returned span merely points into it.
std::span<const std::pair<std::string_view, RigidbodyConstraint>> FieldEnumNames(RigidbodyConstraint) {
    static constexpr std::array<std::pair<std::string_view, RigidbodyConstraint>, 10> names{{
        {"None", RigidbodyConstraint::None},
        {"FreezePositionX", RigidbodyConstraint::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraint::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraint::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraint::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraint::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraint::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraint::FreezePosition},
        {"FreezeRotation", RigidbodyConstraint::FreezeRotation},
        {"FreezeAll", RigidbodyConstraint::FreezeAll},
    }};
    return names;
}

namespace {

bool Has(std::uint32_t bits, RigidbodyConstraint constraint) {
    // True when any bit is shared, so a combined constraint would match on a single axis:
    // FreezePosition is 2 + 4 + 8 = 14 and already matches bits of 2. Pass one axis at a time for
    // an exact answer.
    return (bits & static_cast<std::uint32_t>(constraint)) != 0;
}

}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnabled() {
    // For creates the system on the first call in a world. The pointer is kept for OnDisabled and
    // for the pose setters.
    _system = &ScenePhysics::For(GetWorld());
    _system->AddBody(*this);
}

void Rigidbody::OnDisabled() {
    // _system is null if the component was never enabled.
    if (_system) _system->RemoveBody(*this);
}

PhysicsBody* Rigidbody::Body() const {
    // The weak reference reads null once the body is destroyed, so callers fetch it anew each time
    // and check it instead of keeping the pointer.
    return _body.Get();
}

// Motion ---------------------------------------------------------------------------------------

glm::vec3 Rigidbody::Velocity() const {
    PhysicsBody* body = Body();
    return body ? body->Velocity() : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (PhysicsBody* body = Body()) body->SetVelocity(velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    PhysicsBody* body = Body();
    return body ? body->AngularVelocity() : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (PhysicsBody* body = Body()) body->SetAngularVelocity(angularVelocity);
}

glm::vec3 Rigidbody::PointVelocity(const glm::vec3& worldPoint) const {
    PhysicsBody* body = Body();
    return body ? body->PointVelocity(worldPoint) : glm::vec3(0.0f);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (PhysicsBody* body = Body()) body->AddForce(force, mode);
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    // Turns the force from the body's frame to the world's before adding it. For a body turned 90
    // degrees about y, a local (0, 0, 1) pushes along world (1, 0, 0).
    if (PhysicsBody* body = Body()) body->AddForce(body->GetPose().rotation * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (PhysicsBody* body = Body()) body->AddForceAtPosition(force, worldPoint, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (PhysicsBody* body = Body()) body->AddTorque(torque, mode);
}

void Rigidbody::AddExplosionForce(float strength, const glm::vec3& centre, float radius, float upwardModifier,
                                  ForceMode mode) {
    if (PhysicsBody* body = Body()) body->AddExplosionForce(strength, centre, radius, upwardModifier, mode);
}

// Pose -----------------------------------------------------------------------------------------

glm::vec3 Rigidbody::Position() const {
    PhysicsBody* body = Body();
    return body ? body->GetPose().position : GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    PhysicsBody* body = Body();
    return body ? body->GetPose().rotation : GetTransform().Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    PhysicsBody* body = Body();
    if (!body) {
        GetTransform().SetPosition(position);
        return;
    }
    // Only the position changes; the rotation is taken from the body, not from the transform.
    body->Teleport(Pose{position, body->GetPose().rotation});
    // Brings the transform along and records its stamp, so the next SyncBody does not take this
    // move for one made by game code. _system is set whenever a body exists, since AddBody is
    // reached through OnEnabled.
    _system->WriteBack(*this);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    PhysicsBody* body = Body();
    if (!body) {
        GetTransform().SetRotation(rotation);
        return;
    }
    // Normalised because a pose needs a unit quaternion: (2, 0, 0, 0) becomes (1, 0, 0, 0).
    body->Teleport(Pose{body->GetPose().position, glm::normalize(rotation)});
    _system->WriteBack(*this);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    PhysicsBody* body = Body();
    // Only a kinematic body can travel to a target during the step. A dynamic body, or a transform
    // without a body, is moved at once through SetPosition.
    if (!body || !body->IsKinematic()) {
        SetPosition(position);
        return;
    }
    body->MoveKinematic(Pose{position, body->GetPose().rotation});
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    PhysicsBody* body = Body();
    // The same choice as in MovePosition: a target for a kinematic body, an immediate turn for the
    // rest.
    if (!body || !body->IsKinematic()) {
        SetRotation(rotation);
        return;
    }
    body->MoveKinematic(Pose{body->GetPose().position, glm::normalize(rotation)});
}

// Properties -----------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Stored even without a body, because AddBody reads the field when the component is enabled.
    // The other setters below follow the same pattern.
    _mass = mass;
    if (PhysicsBody* body = Body()) body->SetMass(mass);
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    if (PhysicsBody* body = Body()) body->SetDrag(drag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = angularDrag;
    if (PhysicsBody* body = Body()) body->SetAngularDrag(angularDrag);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (PhysicsBody* body = Body()) body->SetUseGravity(useGravity);
}

void Rigidbody::SetKinematic(bool kinematic) {
    _isKinematic = kinematic;
    PhysicsBody* body = Body();
    // Without a body the flag alone is enough for AddBody. When nothing changes, returning here
    // avoids a needless teleport.
    if (!body || body->IsKinematic() == kinematic) return;
    // A body that starts following its transform starts from where the transform is.
    if (kinematic) body->Teleport(Pose{GetTransform().Position(), GetTransform().Rotation()});
    body->SetKinematic(kinematic);
    // While the body is kinematic, SyncBody renews only the stamp, so the written local pose grows
    // stale. It is renewed here; otherwise, once the body is dynamic, a move of its parent would
    // look like a move of the object itself and teleport it.
    _stamp = GetTransform().PoseStamp();
    _writtenLocalPosition = GetTransform().LocalPosition();
    _writtenLocalRotation = GetTransform().LocalRotation();
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    _constraints = constraints;
    PhysicsBody* body = Body();
    if (!body) return;
    // Splits the bits into one flag per axis. FreezeRotation is 16 + 32 + 64 = 112, which leaves
    // all three position axes free and locks all three rotation axes.
    body->SetFreezePosition(glm::bvec3(Has(constraints, RigidbodyConstraint::FreezePositionX),
                                       Has(constraints, RigidbodyConstraint::FreezePositionY),
                                       Has(constraints, RigidbodyConstraint::FreezePositionZ)));
    body->SetFreezeRotation(glm::bvec3(Has(constraints, RigidbodyConstraint::FreezeRotationX),
                                       Has(constraints, RigidbodyConstraint::FreezeRotationY),
                                       Has(constraints, RigidbodyConstraint::FreezeRotationZ)));
}

glm::vec3 Rigidbody::CentreOfMass() const {
    PhysicsBody* body = Body();
    return body ? body->CentreOfMass() : _centreOfMass;
}

void Rigidbody::SetCentreOfMass(const glm::vec3& localPoint) {
    _centreOfMass = localPoint;
    // Tells AddBody to hand the stored point to a new body. A zero point cannot serve as the sign
    // for "not set", because the object's origin is a valid choice.
    _centreOfMassSet = true;
    if (PhysicsBody* body = Body()) body->SetCentreOfMass(localPoint);
}

void Rigidbody::ResetCentreOfMass() {
    _centreOfMassSet = false;
    if (PhysicsBody* body = Body()) body->ResetCentreOfMass();
}

glm::vec3 Rigidbody::WorldCentreOfMass() const {
    PhysicsBody* body = Body();
    return body ? body->WorldCentreOfMass() : GetTransform().TransformPoint(_centreOfMass);
}

bool Rigidbody::IsSleeping() const {
    PhysicsBody* body = Body();
    // Without a body the answer is false.
    return body && body->IsSleeping();
}

void Rigidbody::WakeUp() {
    if (PhysicsBody* body = Body()) body->WakeUp();
}

bool Rigidbody::RenderPose(float interpolation, glm::vec3& position, glm::quat& rotation) const {
    PhysicsBody* body = Body();
    if (!body || body->IsKinematic()) return false;
    // Moved by game code since the last step: draw where it was put.
    const Transform& transform = GetTransform();
    // The comparison is in local space, so a moved parent alone does not count. Exact equality
    // works because WriteBack stores the values it read back from the transform, not the ones it
    // passed in. On false, `position` and `rotation` are left untouched.
    if (transform.LocalPosition() != _writtenLocalPosition ||
        transform.LocalRotation() != _writtenLocalRotation) {
        return false;
    }
    Pose pose = body->InterpolatedPose(interpolation);
    position = pose.position;
    rotation = pose.rotation;
    return true;
}

}  // namespace engine
