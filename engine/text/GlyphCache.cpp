#include "engine/text/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/InlineSprites.h"

namespace engine {

uint64_t GlyphCache::GlyphKey(char32_t codepoint, float pixelSize) {
    const uint64_t quarters = uint64_t(std::max(1L, std::lround(pixelSize * 4.0f)));
    return (quarters << 32) | uint64_t(codepoint);
}

uint64_t GlyphCache::SpriteKey(const InlineSprite& sprite, int width, int height) {
    return (sprite.id << 32) | (uint64_t(std::max(width, 1)) << 16) | uint64_t(std::max(height, 1));
}

bool GlyphCache::HoldsGlyph(char32_t codepoint, float pixelSize) const {
    return pixelSize <= float(_atlas.PageSize()) && _glyphs.contains(GlyphKey(codepoint, pixelSize));
}

bool GlyphCache::HoldsSprite(const InlineSprite& sprite, int width, int height) const {
    return width <= _atlas.PageSize() && height <= _atlas.PageSize() &&
           _sprites.contains(SpriteKey(sprite, width, height));
}

const CachedGlyph& GlyphCache::Glyph(char32_t codepoint, float pixelSize) {
    // A glyph taller than a page could never be stored; rendering it first would only cost time
    // and memory (a font size typed wrong, or a scale run away). NaN lands here too.
    static const CachedGlyph kNothing;
    if (!(pixelSize <= float(_atlas.PageSize()))) return kNothing;
    const uint64_t key = GlyphKey(codepoint, pixelSize);
    const uint64_t quarters = key >> 32;
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;

    CachedGlyph glyph;
    GlyphBitmap bitmap;
    if (_font.Render(codepoint, float(quarters) / 4.0f, bitmap) && bitmap.width > 0 && bitmap.height > 0) {
        // White with the glyph's coverage as alpha: the quad's colour tints it.
        std::vector<uint8_t> rgba(bitmap.coverage.size() * 4, 255);
        for (size_t i = 0; i < bitmap.coverage.size(); ++i) rgba[i * 4 + 3] = bitmap.coverage[i];
        if (auto region = _atlas.Add(bitmap.width, bitmap.height, rgba.data())) {
            glyph.region = *region;
            glyph.left = bitmap.left;
            glyph.top = bitmap.top;
            glyph.empty = false;
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

const CachedGlyph& GlyphCache::Sprite(const InlineSprite& sprite, int width, int height) {
    // Too big for a page: the atlas would refuse it after a costly paint.
    static const CachedGlyph kNothing;
    if (width > _atlas.PageSize() || height > _atlas.PageSize()) return kNothing;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const uint64_t key = SpriteKey(sprite, width, height);
    auto found = _sprites.find(key);
    if (found != _sprites.end()) return found->second;

    CachedGlyph glyph;
    IconPainter painter(width, height);
    if (sprite.paint) sprite.paint(painter);
    const std::vector<uint8_t> rgba = painter.ToRgba();
    if (auto region = _atlas.Add(width, height, rgba.data())) {
        glyph.region = *region;
        glyph.top = height;
        glyph.empty = false;
    }
    return _sprites.emplace(key, glyph).first->second;
}

}  // namespace engine
