#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A rectangle in canvas units, from the canvas's bottom-left corner, y upwards.
struct UiRect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges included at the bottom-left, excluded at the top-right, so neighbours never share a point.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Maps an element's layout space to canvas units: canvas = offset + scale × layout. It carries
// the scale of the objects' transforms (a label popping in from scale 0), which applies about
// each element's pivot and to everything under it.
struct UiMap {
    glm::vec2 scale{1};
    glm::vec2 offset{0};

    glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
    UiRect Apply(const UiRect& r) const { return {Apply(r.min), r.size * scale}; }
    glm::vec2 Inverse(glm::vec2 p) const { return (p - offset) / scale; }
    // This map after scaling by `s` about `pivot` (a point of the layout space).
    UiMap ScaledAbout(glm::vec2 pivot, glm::vec2 s) const {
        return {scale * s, offset + scale * (pivot - s * pivot)};
    }
};

}  // namespace engine
