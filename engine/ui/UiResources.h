#pragma once

#include <memory>
#include <string>

namespace engine {

class FontFace;
class GlyphCache;
class SpriteLibrary;
class TextureAtlas;
class TextWarmUp;

// What every canvas draws from, shared by the whole process: the game font, the glyph cache
// and the interface sprites, all in one atlas so that a canvas is (nearly) one draw call.
// The app opens the font at start (LoadFont, which is where a missing font is reported);
// otherwise the installed default is opened on first use.
class UiResources {
public:
    static UiResources& Shared();

    // Opens the font (empty path: the installed default) and makes it the one labels use.
    // False with the reason when it cannot be read; the previous font, if any, stays.
    bool LoadFont(const std::string& path, std::string& error);
    // The glyph cache over the current font, opening the default if none is open yet. Null
    // (after one error line) when no font can be had: labels then draw nothing.
    GlyphCache* Glyphs();
    FontFace* Font();

    TextureAtlas& Atlas() { return *_atlas; }
    SpriteLibrary& Sprites() { return *_sprites; }
    // The glyphs queued to be made ahead of the scene coming next (see TextWarmUp).
    TextWarmUp& TextAhead() { return *_textAhead; }

    ~UiResources();

private:
    UiResources();

    std::unique_ptr<TextureAtlas> _atlas;
    std::unique_ptr<SpriteLibrary> _sprites;
    std::unique_ptr<FontFace> _font;
    std::unique_ptr<GlyphCache> _glyphs;
    std::unique_ptr<TextWarmUp> _textAhead;
    bool _fontFailed = false;
};

}  // namespace engine
