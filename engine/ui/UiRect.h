#pragma once

#include <cmath>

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

// A turn of canvas units: p -> rotation(angle) p + shift, angle in radians, counter-clockwise
// with y up. Carries the rotations about z of the objects' transforms (a gauge's needle).
struct UiTurn {
    float angle = 0;
    glm::vec2 shift{0};

    bool IsIdentity() const { return angle == 0.0f && shift == glm::vec2(0.0f); }
    glm::vec2 Apply(glm::vec2 p) const {
        const float c = std::cos(angle), s = std::sin(angle);
        return glm::vec2{c * p.x - s * p.y, s * p.x + c * p.y} + shift;
    }
    // A turn by `angle` about `centre`.
    static UiTurn About(glm::vec2 centre, float angle) {
        UiTurn turn{angle, {0, 0}};
        turn.shift = centre - turn.Apply(centre);
        return turn;
    }
    // `inner` first, then this turn.
    UiTurn After(const UiTurn& inner) const {
        UiTurn rotated{angle, {0, 0}};
        return {angle + inner.angle, rotated.Apply(inner.shift) + shift};
    }
};

// Maps an element's layout space to canvas units: canvas = offset + scale × layout. It carries
// the scale of the objects' transforms (a label popping in from scale 0), which applies about
// each element's pivot and to everything under it. `turn` follows the scale: only images draw
// turned; text, clipping and the pointer's hit tests keep to the unturned rectangles.
struct UiMap {
    glm::vec2 scale{1};
    glm::vec2 offset{0};
    UiTurn turn{};

    glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
    UiRect Apply(const UiRect& r) const { return {Apply(r.min), r.size * scale}; }
    glm::vec2 Inverse(glm::vec2 p) const { return (p - offset) / scale; }
    // This map after scaling by `s` about `pivot` (a point of the layout space).
    UiMap ScaledAbout(glm::vec2 pivot, glm::vec2 s) const {
        return {scale * s, offset + scale * (pivot - s * pivot), turn};
    }
    // This map with a further turn by `angle` about `pivot` (a point of the layout space).
    UiMap TurnedAbout(glm::vec2 pivot, float angle) const {
        return {scale, offset, turn.After(UiTurn::About(Apply(pivot), angle))};
    }
};

}  // namespace engine
