#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths) around the centre.
class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);
    ShapeDesc MakeShape(const glm::vec3& scale) const override;
    const char* TypeName() const override { return "BoxCollider"; }

private:
    friend void RegisterPhysicsComponents(ComponentFactory& factory);
    glm::vec3 _size{1.0f};
};

// A ball; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ShapeDesc MakeShape(const glm::vec3& scale) const override;
    const char* TypeName() const override { return "SphereCollider"; }

private:
    friend void RegisterPhysicsComponents(ComponentFactory& factory);
    float _radius = 0.5f;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
std::span<const std::pair<std::string_view, CapsuleDirection>> FieldEnumNames(CapsuleDirection);

// A capsule `height` long end to end along `direction`.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    CapsuleDirection Direction() const { return _direction; }
    void SetSize(float radius, float height, CapsuleDirection direction);
    ShapeDesc MakeShape(const glm::vec3& scale) const override;
    const char* TypeName() const override { return "CapsuleCollider"; }

private:
    friend void RegisterPhysicsComponents(ComponentFactory& factory);
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace engine
