#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/text/TextureAtlas.h"

namespace engine {

class FontFace;
struct InlineSprite;

// A glyph or inline sprite as it sits in the atlas, with its offset from the pen in pixels.
struct CachedGlyph {
    AtlasRegion region;
    int left = 0;       // from the pen to the image's left edge
    int top = 0;        // from the baseline up to the image's top
    bool empty = true;  // nothing to draw (a space, or a failed render)
};

// Renders each character at each pixel size once into the shared atlas; later requests are a
// hash look-up. Sizes are kept to quarter pixels so a zoom does not fill the atlas with near twins.
class GlyphCache {
public:
    GlyphCache(FontFace& font, TextureAtlas& atlas) : _font(font), _atlas(atlas) {}

    // Empty, and nothing rendered, for a size that is not a number or larger than an atlas page.
    const CachedGlyph& Glyph(char32_t codepoint, float pixelSize);
    // The sprite painted at exactly width × height pixels.
    const CachedGlyph& Sprite(const InlineSprite& sprite, int width, int height);
    // Whether Glyph or Sprite would find it already made (nothing is made here).
    bool HoldsGlyph(char32_t codepoint, float pixelSize) const;
    bool HoldsSprite(const InlineSprite& sprite, int width, int height) const;

    FontFace& Font() { return _font; }
    TextureAtlas& Atlas() { return _atlas; }
    size_t Size() const { return _glyphs.size() + _sprites.size(); }

private:
    static uint64_t GlyphKey(char32_t codepoint, float pixelSize);
    static uint64_t SpriteKey(const InlineSprite& sprite, int width, int height);

    FontFace& _font;
    TextureAtlas& _atlas;
    std::unordered_map<uint64_t, CachedGlyph> _glyphs;
    std::unordered_map<uint64_t, CachedGlyph> _sprites;
};

}  // namespace engine
