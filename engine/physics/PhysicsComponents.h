#pragma once

namespace engine {

class ComponentFactory;

// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController and
// WheelCollider, with their data fields, for prefabs. See docs/physics.md.
void RegisterPhysicsComponents(ComponentFactory& factory);

}  // namespace engine
