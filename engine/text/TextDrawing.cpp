/*
 * Turns a finished layout into textured quads. For each placed item, the pen is scaled from layout
 * units to pixels, the image is fetched from the glyph cache at its shown size, and one quad goes
 * to the batch in layout order. The layout must have been made from the same rich text, because
 * sprite indices refer both to its boxes and to the text's names.
 */
#include "engine/text/TextDrawing.h"

#include <cmath>

#include "engine/render/QuadBatch.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/InlineSprites.h"
#include "engine/text/TextLayout.h"

namespace engine {

void DrawTextLayout(QuadBatch& batch, const TextLayout& layout, const RichText& text,
                    const InlineSpriteSheet* sprites, GlyphCache& glyphs, const TextDrawParams& params) {
    // The size glyphs are requested at: 36 units at scale 0.5 ask for 18 pixels.
    const float pixelSize = params.fontSize * params.scale;
    if (pixelSize < 1.0f || params.alpha <= 0.0f) return;

    // Names resolved once per draw; a label rarely names more than a few sprites.
    constexpr size_t kResolved = 8;
    // Entries stay null when there is no sheet, and such sprites are skipped below.
    const InlineSprite* resolved[kResolved] = {};
    for (size_t i = 0; i < text.spriteNames.size() && i < kResolved && sprites; ++i) {
        resolved[i] = sprites->Find(text.spriteNames[i]);
    }
    auto spriteAt = [&](uint16_t index) -> const InlineSprite* {
        // Names past the first eight are looked up again for each item that uses them.
        if (index < kResolved) return resolved[index];
        return sprites && index < text.spriteNames.size() ? sprites->Find(text.spriteNames[index]) : nullptr;
    };

    for (const PlacedItem& item : layout.items) {
        const float penX = std::round(params.origin.x + item.pen.x * params.scale);
        const float baseline = std::round(params.origin.y + item.pen.y * params.scale);
        if (item.kind == RichItemKind::Glyph) {
            const CachedGlyph& glyph = glyphs.Glyph(item.codepoint, pixelSize);
            if (glyph.empty) continue;
            Color color = item.hasColor ? item.color : params.color;
            color.a *= params.alpha;
            const PixelRect rect{penX + float(glyph.left), baseline - float(glyph.top),
                                 float(glyph.region.width), float(glyph.region.height)};
            batch.DrawQuad(rect, glyph.region.uv, glyph.region.texture, color);
        } else if (item.kind == RichItemKind::Sprite) {
            const InlineSprite* sprite = spriteAt(item.sprite);
            if (!sprite) continue;
            const SpriteBox& box = layout.spriteBoxes[item.sprite];
            const int width = int(std::lround(box.width * params.scale));
            const int height = int(std::lround(box.height * params.scale));
            if (width < 1 || height < 1) continue;
            const CachedGlyph& glyph = glyphs.Sprite(*sprite, width, height);
            if (glyph.empty) continue;
            // An untinted sprite keeps its own colours, ignoring both markup and label colour, but
            // it still fades with alpha.
            Color color = sprite->tinted ? (item.hasColor ? item.color : params.color) : Color::White();
            color.a *= params.alpha;
            // With y pointing down, adding the descent puts the bottom edge below the baseline.
            // For origin 10, pen 30, descent 4 and scale 2 it lies at 10 + 34 * 2 = 78, and the
            // top is one whole-pixel height above it.
            const float bottom = std::round(params.origin.y + (item.pen.y + box.descent) * params.scale);
            const PixelRect rect{penX, bottom - float(height), float(width), float(height)};
            batch.DrawQuad(rect, glyph.region.uv, glyph.region.texture, color);
        }
    }
}

}  // namespace engine
