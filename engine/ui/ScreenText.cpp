/*
 * Draws one piece of markup in a single pass: it parses the text, lays it out in the rectangle's
 * size, then draws it at the rectangle's corner.
 */
#include "engine/ui/ScreenText.h"

#include "engine/text/FontMetrics.h"
#include "engine/text/InlineSprites.h"
#include "engine/text/RichText.h"
#include "engine/text/TextDrawing.h"
#include "engine/ui/UiResources.h"

namespace engine {

bool DrawScreenText(QuadBatch& batch, std::string_view markup, const PixelRect& rect, float pixelSize,
                    Color color, HorizontalAlign horizontal, VerticalAlign vertical) {
    UiResources& resources = UiResources::Shared();
    GlyphCache* glyphs = resources.Glyphs();
    FontFace* font = resources.Font();
    // Returns before touching the batch, so a caller that gets false has had nothing added.
    if (!glyphs || !font) return false;
    const InlineSpriteSheet* sprites = InlineSpriteSheet::Default().get();
    const RichText text = ParseRichText(markup);
    TextStyle style;
    style.fontSize = pixelSize;
    style.horizontal = horizontal;
    style.vertical = vertical;
    FontTextMetrics metrics(*font, sprites);
    const TextLayout layout = LayoutText(text, style, {rect.width, rect.height}, metrics);
    TextDrawParams params;
    params.origin = {rect.x, rect.y};
    // Layout was already done in pixels, so drawing must not scale it again.
    params.scale = 1;
    params.fontSize = pixelSize;
    params.color = color;
    DrawTextLayout(batch, layout, text, sprites, *glyphs, params);
    return true;
}

}  // namespace engine
