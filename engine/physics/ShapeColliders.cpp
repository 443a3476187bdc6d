/*
 * Turns the dimensions of box, sphere and capsule components into shape descriptions at a given
 * scale. Each setter stores its values first and then calls ShapeChanged, so a rebuild that calls
 * MakeShape reads the new ones. The stored dimensions stay unscaled.
 */
#include "engine/physics/ShapeColliders.h"

#include <algorithm>
#include <array>

namespace engine {

std::span<const std::pair<std::string_view, CapsuleDirection>> FieldEnumNames(CapsuleDirection) {
    static constexpr std::array<std::pair<std::string_view, CapsuleDirection>, 3> names{
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}}};
    return names;
}

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Half the scaled edges: size (2, 1, 1) at scale (1, 4, 1) gives (1, 2, 0.5).
    return BoxShape{_size * scale * 0.5f};
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::MakeShape(const glm::vec3& scale) const {
    return SphereShape{_radius * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::SetSize(float radius, float height, CapsuleDirection direction) {
    _radius = radius;
    _height = height;
    _direction = direction;
    ShapeChanged();
}

// The scale along the axis stretches the height; the larger of the other two, the radius.
ShapeDesc CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    int axis = static_cast<int>(_direction);
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = _radius * across;
    // The height never drops below two radii: radius 0.5 and height 2 along Y at scale (3, 1, 1)
    // give radius 1.5 and height 3.
    return CapsuleShape{radius, std::max(_height * along, 2.0f * radius), axis};
}

}  // namespace engine
