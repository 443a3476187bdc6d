/*
 * Draws shapes by signed distance: a shape method hands Fill a bounding box and a function giving
 * a point's distance in pixels from the edge, negative inside. Fill turns the distance at a
 * pixel's centre into coverage and blends the colour over what is there, so the order of calls
 * decides what lies on top. The image is held as floats with premultiplied colour until ToRgba
 * converts it to 8-bit straight alpha.
 */
#include "engine/text/IconPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

IconPainter::IconPainter(int width, int height)
    : _width(width), _height(height), _premultiplied(size_t(width) * size_t(height) * 4, 0.0f) {}

// Coverage of a pixel is how far its centre lies inside the shape's edge, over one pixel:
// a signed distance in pixels gives smooth edges at any size with one sample a pixel.
template <typename Distance>
void IconPainter::Fill(glm::vec2 min, glm::vec2 max, Color color, Distance distance) {
    // The extra pixel around the box leaves room for the soft edge; clamping to the image keeps
    // writes inside the buffer.
    const int x0 = std::max(0, int(std::floor(min.x - 1)));
    const int y0 = std::max(0, int(std::floor(min.y - 1)));
    const int x1 = std::min(_width, int(std::ceil(max.x + 1)));
    const int y1 = std::min(_height, int(std::ceil(max.y + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = distance(glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
            // A centre right on the edge is half covered: d = 0 gives 0.5, d = -0.5 or less gives
            // 1, and d = 0.5 or more gives 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const float a = color.a * coverage;
            float* p = &_premultiplied[(size_t(y) * size_t(_width) + size_t(x)) * 4];
            p[0] = color.r * a + p[0] * (1 - a);
            p[1] = color.g * a + p[1] * (1 - a);
            p[2] = color.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

void IconPainter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius, Color color, float grow) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    radius = std::min({radius, half.x, half.y});
    Fill(min - grow, max + grow, color, [=](glm::vec2 p) {
        // With half size (10, 5), radius 2 and no grow, a point 12 right of the centre has q = (4,
        // -3), so the distance is 4 + 0 - 2 = 2 pixels outside.
        const glm::vec2 q = glm::abs(p - centre) - half + radius;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius - grow;
    });
}

void IconPainter::Circle(glm::vec2 centre, float radius, Color color, float grow) {
    const float r = radius + grow;
    Fill(centre - r, centre + r, color, [=](glm::vec2 p) { return glm::length(p - centre) - r; });
}

void IconPainter::Ring(glm::vec2 centre, float radius, float thickness, Color color) {
    const float outer = radius + thickness * 0.5f;
    Fill(centre - outer, centre + outer, color,
         [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; });
}

void IconPainter::ConvexPolygon(std::span<const glm::vec2> corners, Color color, float grow) {
    if (corners.size() < 3) return;
    glm::vec2 min = corners[0];
    glm::vec2 max = corners[0];
    float area = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        min = glm::min(min, corners[i]);
        max = glm::max(max, corners[i]);
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign of the summed area tells the winding order; multiplying by it turns the edge
    // normals outward for either order.
    const float winding = area >= 0 ? 1.0f : -1.0f;
    std::vector<glm::vec2> points(corners.begin(), corners.end());
    // The farthest distance to any edge's line: exact inside and along edges, which is all
    // that anti-aliasing needs.
    Fill(min - grow, max + grow, color, [points, winding, grow](glm::vec2 p) {
        float d = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 a = points[i];
            const glm::vec2 edge = points[(i + 1) % points.size()] - a;
            const glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x)) * winding;
            d = std::max(d, glm::dot(p - a, outward));
        }
        return d - grow;
    });
}

std::vector<uint8_t> IconPainter::ToRgba() const {
    std::vector<uint8_t> out(size_t(_width) * size_t(_height) * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = _premultiplied[i + 3];
        // Undoes the premultiplying; a fully transparent pixel has no colour to recover and
        // becomes zero. White at half coverage is stored as 0.5 and comes back as 255 with alpha
        // 128.
        const float inverse = a > 0 ? 1.0f / a : 0.0f;
        for (int c = 0; c < 3; ++c) {
            out[i + size_t(c)] =
                uint8_t(std::lround(std::clamp(_premultiplied[i + size_t(c)] * inverse, 0.0f, 1.0f) * 255));
        }
        out[i + 3] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return out;
}

}  // namespace engine
