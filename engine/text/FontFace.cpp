/*
 * Loads one face of a font file through FreeType and serves both measurements, scaled from design
 * units by plain arithmetic, and glyph images rasterised at a pixel size. Open fills the object
 * step by step and returns it once its checks have passed. Advance and Render both go through
 * Lookup, which remembers a character's glyph index and advance. Render changes the size set on
 * the FreeType face, while measuring uses unscaled values, so the two can be mixed in any order.
 */
#include "engine/text/FontFace.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include "engine/log/Log.h"

namespace engine {

namespace {

std::string FreeTypeMessage(FT_Error code) {
    if (const char* text = FT_Error_String(code)) return text;
    return "FreeType error " + std::to_string(code);
}

std::string Hex(char32_t codepoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(codepoint));
    return buffer;
}

FT_Face AsFace(void* face) {
    return static_cast<FT_Face>(face);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, std::string_view family,
                                         std::string& error) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        error = "Font file '" + path + "' not found";
        return nullptr;
    }
    std::unique_ptr<FontFace> font(new FontFace());
    font->_path = path;
    FT_Library library = nullptr;
    if (FT_Error code = FT_Init_FreeType(&library)) {
        error = "Cannot start FreeType: " + FreeTypeMessage(code);
        return nullptr;
    }
    // Stored at once so that the destructor releases the library on the early returns below.
    font->_library = library;

    FT_Face probe = nullptr;
    if (FT_Error code = FT_New_Face(library, path.c_str(), 0, &probe)) {
        error = "Font file '" + path + "' cannot be read: " + FreeTypeMessage(code);
        return nullptr;
    }
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);

    // A collection holds several faces; pick the one asked for by family, Regular preferred.
    int chosen = 0;
    // First face of the family until a Regular one replaces it: with matches at 1 (Bold) and 3
    // (Regular) this goes from 1 to 3 and the search stops.
    int familyOnly = -1;
    for (FT_Long index = 0; index < faceCount && !family.empty(); ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face)) continue;
        const bool familyMatches = face->family_name && family == face->family_name;
        const bool regular = face->style_name && std::string_view(face->style_name) == "Regular";
        FT_Done_Face(face);
        if (familyMatches && regular) {
            familyOnly = int(index);
            break;
        }
        if (familyMatches && familyOnly < 0) familyOnly = int(index);
    }
    if (familyOnly >= 0) chosen = familyOnly;

    FT_Face face = nullptr;
    if (FT_Error code = FT_New_Face(library, path.c_str(), chosen, &face)) {
        error = "Font file '" + path + "' cannot be read: " + FreeTypeMessage(code);
        return nullptr;
    }
    font->_face = face;
    // Character look-ups use the selected map, and units_per_EM, by which Advance and Line divide,
    // has meaning only for scalable faces.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(face)) {
        error = "Font file '" + path + "' has no scalable face with a Unicode character map";
        return nullptr;
    }
    font->_faceIndex = chosen;
    font->_family = face->family_name ? face->family_name : "";
    font->_style = face->style_name ? face->style_name : "";
    font->_unitsPerEm = float(face->units_per_EM);
    // The typographic measures give CJK text an even box (one em high); the gap keeps lines apart.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->sTypoAscender > 0) {
        font->_ascender = float(os2->sTypoAscender);
        font->_descender = float(os2->sTypoDescender);
        font->_lineGap = float(os2->sTypoLineGap);
    } else {
        font->_ascender = float(face->ascender);
        font->_descender = float(face->descender);
        // The descender is negative below the baseline: height 1200, ascender 900 and descender
        // -200 leave a gap of 100.
        font->_lineGap = float(face->height - (face->ascender - face->descender));
    }
    return font;
}

// The face goes first: closing the library destroys its remaining faces, so the other order would
// release this one twice.
FontFace::~FontFace() {
    if (_face) FT_Done_Face(AsFace(_face));
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(AsFace(_face), codepoint) != 0;
}

const FontFace::GlyphInfo& FontFace::Lookup(char32_t codepoint) {
    auto found = _glyphs.find(codepoint);
    if (found != _glyphs.end()) return found->second;
    FT_Face face = AsFace(_face);
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Control characters and the space are passed over in silence. Caching the result below, even
    // for index 0, is what limits the warning to once a character.
    if (index == 0 && codepoint > ' ')
        Log::Warning("Font '" + _family + "' has no glyph for " + Hex(codepoint));
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE yields whole design units, independent of the size Render last set.
    FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
    return _glyphs.emplace(codepoint, GlyphInfo{unsigned(index), float(advance)}).first->second;
}

float FontFace::Advance(char32_t codepoint, float size) {
    return Lookup(codepoint).advance * size / _unitsPerEm;
}

LineMetrics FontFace::Line(float size) const {
    const float scale = size / _unitsPerEm;
    const float ascender = _ascender * scale;
    const float descender = _descender * scale;
    // At least 1.25 em between baselines: a zero typographic gap sets CJK lines touching.
    const float natural = (_ascender - _descender + _lineGap) * scale;
    // With ascender 880, descender -120, no gap and 1000 units per em, size 20 gives a natural 20,
    // which is raised to 25.
    return {ascender, descender, std::max(natural, 1.25f * size)};
}

bool FontFace::Render(char32_t codepoint, float pixelSize, GlyphBitmap& bitmap) {
    FT_Face face = AsFace(_face);
    const unsigned index = Lookup(codepoint).index;
    if (pixelSize != _currentSize) {
        // FreeType takes the size in 1/64 point; at 72 dpi a point is a pixel, so 16.25 pixels
        // becomes 1040. Width 0 means the same as the height.
        if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64.0f)), 72, 72) != 0) return false;
        _currentSize = pixelSize;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& source = face->glyph->bitmap;
    bitmap.width = int(source.width);
    bitmap.height = int(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.coverage.assign(size_t(bitmap.width) * size_t(bitmap.height), 0);
    for (int y = 0; y < bitmap.height; ++y) {
        // The pitch is the byte step between rows and can differ from the width, so rows are
        // copied one by one into a tightly packed image.
        const unsigned char* row = source.buffer + std::ptrdiff_t(y) * source.pitch;
        std::copy(row, row + bitmap.width, bitmap.coverage.begin() + std::ptrdiff_t(y) * bitmap.width);
    }
    return true;
}

}  // namespace engine
