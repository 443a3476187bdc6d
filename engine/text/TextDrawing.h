#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Color.h"

namespace engine {

class GlyphCache;
class InlineSpriteSheet;
class QuadBatch;
struct RichText;
struct TextLayout;

// Where and how a laid-out text lands in a batch.
struct TextDrawParams {
    glm::vec2 origin{0};  // pixels: where the layout box's top-left corner goes
    float scale = 1;      // pixels per layout unit
    float fontSize = 36;  // layout units, as laid out
    Color color;          // for text without colour markup
    float alpha = 1;      // multiplies every colour's alpha (canvas group fades)
};

// Adds one quad per visible glyph and sprite. Pens land on whole pixels, so glyphs rendered at
// the shown size keep their sharp edges.
void DrawTextLayout(QuadBatch& batch, const TextLayout& layout, const RichText& text,
                    const InlineSpriteSheet* sprites, GlyphCache& glyphs, const TextDrawParams& params);

}  // namespace engine
