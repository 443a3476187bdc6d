#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class RichItemKind : uint8_t { Glyph, Sprite, LineBreak };

// One unit of parsed rich text: a character, an inline sprite or a line break, with the colour
// the markup gave it (or none: the label's own colour).
struct RichItem {
    RichItemKind kind = RichItemKind::Glyph;
    bool hasColor = false;
    uint16_t sprite = 0;     // Sprite: index into RichText::spriteNames
    char32_t codepoint = 0;  // Glyph
    Color color;

    friend bool operator==(const RichItem&, const RichItem&) = default;
};

struct RichText {
    std::vector<RichItem> items;
    std::vector<std::string> spriteNames;  // each name once, in order of first use
};

// Parses the markup the game's labels use:
//   <color=#RRGGBB> … </color>   also #RGB, #RGBA, #RRGGBBAA, and the value in quotes; nests
//   <sprite name=cash>           an inline sprite (name also in quotes)
//   <br>, a newline, or the two characters \n   line break
// Tag names are case-insensitive. Anything else between < and > is not markup and shows as
// typed; a colour left open runs to the end; a stray </color> is dropped. A label names at most
// 256 different sprites; a tag naming yet another shows as typed.
RichText ParseRichText(std::string_view utf8);

// Parses "#RRGGBB" and the other hex forms above; false when it is not one.
bool ParseHexColor(std::u32string_view text, Color& color);

}  // namespace engine
