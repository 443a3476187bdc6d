/*
 * Owns the atlas, sprites and font that canvases draw from, in one instance created on first use.
 * The font opens through LoadFont or, failing that, on the first call to Glyphs, which Font also
 * goes through.
 */
#include "engine/ui/UiResources.h"

#include "engine/log/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/GameFont.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextureAtlas.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextWarmUp.h"

namespace engine {

UiResources& UiResources::Shared() {
    static UiResources resources;
    return resources;
}

UiResources::UiResources()
    : _atlas(std::make_unique<TextureAtlas>(1024)),
      _sprites(std::make_unique<SpriteLibrary>(*_atlas)),
      _textAhead(std::make_unique<TextWarmUp>()) {}

UiResources::~UiResources() = default;

bool UiResources::LoadFont(const std::string& path, std::string& error) {
    auto font = OpenGameFont(path, error);
    // Returns before anything is replaced, so a failed load keeps the current font.
    if (!font) return false;
    // Glyphs of the old font stay in the atlas unused; switching fonts happens once at start.
    _glyphs.reset();
    _font = std::move(font);
    _glyphs = std::make_unique<GlyphCache>(*_font, *_atlas);
    _fontFailed = false;
    return true;
}

GlyphCache* UiResources::Glyphs() {
    // After one failure the default is not tried again, until a successful LoadFont clears the
    // flag.
    if (!_glyphs && !_fontFailed) {
        std::string error;
        if (!LoadFont("", error)) {
            Log::Error(error);
            _fontFailed = true;
        }
    }
    return _glyphs.get();
}

FontFace* UiResources::Font() {
    return Glyphs() ? _font.get() : nullptr;
}

}  // namespace engine
