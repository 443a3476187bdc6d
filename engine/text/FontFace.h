#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {

// One rendered glyph: an 8-bit coverage image and where it sits against the pen.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                   // pixels from the pen to the image's left edge
    int top = 0;                    // pixels from the baseline up to the image's top row
    std::vector<uint8_t> coverage;  // rows from the top
};

// A font face opened with FreeType. Layout reads unhinted design metrics, so it gives the same
// result at every screen size; glyph images are rendered at the exact pixel size they are shown.
class FontFace {
public:
    // Opens `path`; in a collection (.ttc) the face whose family is `family` and style is
    // "Regular" (any style when none is), else the file's first face. Null with a reason naming
    // the file when it cannot be read or holds no usable face.
    static std::unique_ptr<FontFace> Open(const std::string& path, std::string_view family,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return _path; }
    const std::string& Family() const { return _family; }
    const std::string& Style() const { return _style; }
    int FaceIndex() const { return _faceIndex; }

    bool HasGlyph(char32_t codepoint) const;
    // Advance at `size` (pixels, or any unit the caller scales by).
    float Advance(char32_t codepoint, float size);
    LineMetrics Line(float size) const;
    // Renders at `pixelSize` (fractions allowed). A character the font lacks renders as its
    // missing-glyph box, with one warning line per character.
    bool Render(char32_t codepoint, float pixelSize, GlyphBitmap& bitmap);

private:
    FontFace() = default;
    struct GlyphInfo {
        unsigned index;
        float advance;  // design units
    };
    const GlyphInfo& Lookup(char32_t codepoint);

    void* _library = nullptr;  // FT_Library
    void* _face = nullptr;     // FT_Face
    std::string _path;
    std::string _family;
    std::string _style;
    int _faceIndex = 0;
    float _unitsPerEm = 1000;
    float _ascender = 0;  // design units
    float _descender = 0;
    float _lineGap = 0;
    float _currentSize = -1;
    std::unordered_map<char32_t, GlyphInfo> _glyphs;
};

}  // namespace engine
