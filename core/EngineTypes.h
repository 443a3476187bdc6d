#pragma once

// Engine objects that service interfaces and signals refer to, always through engine::WeakRef.
namespace engine {
class SceneObject;
class Transform;
class Collider;
class Camera;
}  // namespace engine
