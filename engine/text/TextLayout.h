#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/RichText.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a label sets its text. Sizes are in the label's own units (canvas units).
struct TextStyle {
    float fontSize = 36;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;  // multiplies the font's line height
};

// A font's vertical measures at one size: ascender above and descender below the baseline
// (the descender is negative), and the distance from one baseline to the next.
struct LineMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

// An inline sprite's box at one font size: it stands `descent` below the baseline.
struct SpriteBox {
    float width = 0;
    float height = 0;
    float descent = 0;
    float advance = 0;
};

// What layout needs to know of the font and the inline sprites, in the units of the size asked.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t codepoint, float size) = 0;
    virtual LineMetrics Line(float size) = 0;
    // A sprite the metrics do not know has a zero box.
    virtual SpriteBox Sprite(std::string_view name, float size) = 0;
};

// A character or sprite put in its place. Spaces take room but are not listed.
struct PlacedItem {
    RichItemKind kind = RichItemKind::Glyph;
    bool hasColor = false;
    uint16_t sprite = 0;
    char32_t codepoint = 0;
    Color color;
    glm::vec2 pen{0};  // left end of the item on its baseline, from the box's top-left, y down
    float advance = 0;
    int line = 0;
};

struct PlacedLine {
    float left = 0;      // x of the line's first item
    float width = 0;     // without the spaces it ends in
    float baseline = 0;  // y from the box's top
};

struct TextLayout {
    std::vector<PlacedItem> items;
    std::vector<PlacedLine> lines;
    std::vector<SpriteBox> spriteBoxes;  // by RichText::spriteNames index
    LineMetrics metrics;
    float top = 0;     // y of the first line's top (its baseline minus the ascender)
    float height = 0;  // from the first line's top to the last line's bottom
    float widest = 0;  // widest line
};

// Breaks rich text into lines inside a box of `box` units and aligns it. With wrap, a line
// breaks at the last break opportunity that keeps it inside the width, or mid-word when a word
// alone is wider than the box; without wrap only line breaks end lines. Text taller or wider
// than the box overflows it, aligned as asked.
TextLayout LayoutText(const RichText& text, const TextStyle& style, glm::vec2 box, TextMetrics& metrics);

}  // namespace engine
