#pragma once

#include "engine/math/Color.h"
#include "engine/render/QuadBatch.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GlyphCache;
struct Sprite;

// Where a canvas's graphics draw this frame: the batch, the pixels per canvas unit, and the
// canvas's height in pixels (the batch counts y downwards, canvases upwards).
struct UiDrawContext {
    QuadBatch& batch;
    float scale = 1;
    float pixelHeight = 0;
    const Sprite* white = nullptr;  // flat colour: a white texel of the shared atlas
    GlyphCache* glyphs = nullptr;   // null when there is no font

    PixelRect ToPixels(const UiRect& rect) const {
        return {rect.min.x * scale, pixelHeight - (rect.min.y + rect.size.y) * scale, rect.size.x * scale,
                rect.size.y * scale};
    }
    glm::vec2 ToPixels(glm::vec2 point) const { return {point.x * scale, pixelHeight - point.y * scale}; }
    // A flat-coloured rectangle.
    void Fill(const UiRect& rect, Color color) const;
};

}  // namespace engine
