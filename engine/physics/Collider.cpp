/*
 * Registers each collider with its world's ScenePhysics while it is enabled and passes later
 * changes on to it.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/World.h"

namespace engine {

void Collider::OnEnabled() {
    _system = &ScenePhysics::For(GetWorld());
    _system->AddCollider(*this);
}

void Collider::OnDisabled() {
    if (_system) _system->RemoveCollider(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    // The value is stored first because RefreshCollider reads the collider itself. Before the
    // first enabling _system is null, so a setter only stores.
    _isTrigger = isTrigger;
    if (_system) _system->RefreshCollider(*this, false);
}

void Collider::SetCentre(const glm::vec3& centre) {
    _centre = centre;
    if (_system) _system->RefreshCollider(*this, false);
}

void Collider::ShapeChanged() {
    if (_system) _system->RefreshCollider(*this, true);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return _attached.Get();
}

PhysicsCollider* Collider::GetPhysicsCollider() const {
    return _physics.Get();
}

}  // namespace engine
