#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"

namespace engine {

// Paints small anti-aliased vector shapes into an RGBA image: the icons and panel sprites the
// interface draws are made with it at the exact pixel size they are shown, so they stay crisp.
// Coordinates are pixels of the image, x to the right, y downwards; shapes paint over earlier ones.
class IconPainter {
public:
    IconPainter(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // `grow` widens the shape by that many pixels on every side (outlines drawn beneath a fill).
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, Color color, float grow = 0);
    void Circle(glm::vec2 centre, float radius, Color color, float grow = 0);
    void Ring(glm::vec2 centre, float radius, float thickness, Color color);
    // Corners in either winding order; the polygon must be convex.
    void ConvexPolygon(std::span<const glm::vec2> corners, Color color, float grow = 0);

    // Straight (not premultiplied) alpha, rows from the top.
    std::vector<uint8_t> ToRgba() const;

private:
    template <typename Distance>
    void Fill(glm::vec2 min, glm::vec2 max, Color color, Distance distance);

    int _width;
    int _height;
    std::vector<float> _premultiplied;  // four floats a pixel
};

}  // namespace engine
