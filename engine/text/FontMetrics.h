#pragma once

#include "engine/text/TextLayout.h"

namespace engine {

class FontFace;
class InlineSpriteSheet;

// Layout measures from a font face and an inline-sprite sheet (which may be null: no sprites).
class FontTextMetrics final : public TextMetrics {
public:
    FontTextMetrics(FontFace& font, const InlineSpriteSheet* sprites) : _font(font), _sprites(sprites) {}

    float Advance(char32_t codepoint, float size) override;
    LineMetrics Line(float size) override;
    // An unknown name gets a zero box and one warning line for the run.
    SpriteBox Sprite(std::string_view name, float size) override;

private:
    FontFace& _font;
    const InlineSpriteSheet* _sprites;
};

}  // namespace engine
