#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"

namespace engine {

class Texture;

// A rectangle in pixels: x to the right and y downwards from the top-left corner of the screen
// (or of a world-space canvas).
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Texture coordinates of a quad's corners: (u0, v0) at the top-left, (u1, v1) at the bottom-right,
// with v = 0 at the image's top row.
struct UvRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;

    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// One vertex of the 2D layer.
struct QuadVertex {
    glm::vec2 position;  // pixels
    glm::vec2 uv;
    Color color;
};

// A run of quads drawn with one texture and one clip.
struct QuadRun {
    const Texture* texture = nullptr;  // null: plain colour
    std::optional<PixelRect> scissor;
    int firstQuad = 0;
    int quadCount = 0;
};

// The 2D layer: textured and coloured quads in pixels, drawn in the order they were added, over
// the 3D pass (or on a world-space canvas's plane). Recording needs no graphics context; the
// renderer draws a batch and the caller clears it for the next frame. Textures must stay alive
// until the batch is drawn.
class QuadBatch {
public:
    // colour multiplies the texture; with a null texture the quad is that flat colour.
    void DrawQuad(const PixelRect& rect, const UvRect& uv, const Texture* texture, Color color);
    void DrawQuad(const PixelRect& rect, Color color);
    // Any four corners, clockwise from the top-left on screen: rotated images, arrows.
    void DrawQuad(const glm::vec2 (&corners)[4], const UvRect& uv, const Texture* texture, Color color);

    // Clips every quad drawn after it to `rect` (in pixels, same axes as the quads) until
    // ClearScissor. Nested clips are the caller's to intersect.
    void SetScissor(const PixelRect& rect);
    void ClearScissor();

    void Clear();
    bool Empty() const { return _vertices.empty(); }
    int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }

    // Four vertices a quad: top-left, top-right, bottom-right, bottom-left.
    const std::vector<QuadVertex>& Vertices() const { return _vertices; }
    const std::vector<QuadRun>& Runs() const { return _runs; }

private:
    void AddRun(const Texture* texture);

    std::vector<QuadVertex> _vertices;
    std::vector<QuadRun> _runs;
    std::optional<PixelRect> _scissor;
};

}  // namespace engine
