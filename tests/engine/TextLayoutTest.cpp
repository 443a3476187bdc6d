/*
 * Lays out short marked-up texts with made-up metrics and checks where lines break and where items
 * land. Markup is parsed first, then laid out in a box with a style, and the result is compared as
 * plain strings or as positions. The metrics are simple multiples of the font size, so expected
 * values can be worked out by hand and no font file is involved. Wrapping is covered by a table of
 * cases; alignment, spacing, sprites and overflow have tests of their own.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/text/LineBreaking.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using engine::HorizontalAlign;
using engine::LayoutText;
using engine::ParseRichText;
using engine::TextLayout;
using engine::TextStyle;
using engine::VerticalAlign;

// Round numbers: Latin letters and spaces 10 wide, ideographs 20, at size 10; a line is 12 high
// with the baseline 8 below its top.
class GridMetrics final : public engine::TextMetrics {
public:
    float Advance(char32_t c, float size) override { return (engine::IsIdeographic(c) ? 2.0f : 1.0f) * size; }
    // The line height of 1.2 exceeds the 1.0 from ascender to descender. At size 10 lines are
    // therefore 12 apart, but the last one adds just 10 to the height of a block.
    engine::LineMetrics Line(float size) override { return {0.8f * size, -0.2f * size, 1.2f * size}; }
    engine::SpriteBox Sprite(std::string_view name, float size) override {
        // An unknown name gets a zero box, so it takes no width.
        if (name != "cash") return {};
        // At size 10 the sprite reaches 1 below the baseline and advances the pen by 16.
        return {1.5f * size, size, 0.1f * size, 1.6f * size};
    }
};

TextStyle Style(bool wrap = true, HorizontalAlign h = HorizontalAlign::Left,
                VerticalAlign v = VerticalAlign::Top) {
    TextStyle style;
    style.fontSize = 10;
    style.wrap = wrap;
    style.horizontal = h;
    style.vertical = v;
    return style;
}

TextLayout Lay(const char* markup, float width, TextStyle style = Style(), float height = 100) {
    // The metrics end with this call, so the returned layout must hold everything the tests read
    // from it.
    GridMetrics metrics;
    return LayoutText(ParseRichText(markup), style, {width, height}, metrics);
}

// Each line's visible text, glyphs only, for comparing wrapping at a glance.
std::vector<std::string> Lines(const TextLayout& layout) {
    // Sized from the layout's lines and not from its items, so a blank line shows up as an empty
    // string. Spaces are missing from the results because the layout emits no item for them; a
    // sprite appears as #.
    std::vector<std::string> lines(layout.lines.size());
    for (const auto& item : layout.items) {
        if (item.kind == engine::RichItemKind::Glyph)
            engine::AppendUtf8(lines[size_t(item.line)], item.codepoint);
        else
            lines[size_t(item.line)] += "#";
    }
    return lines;
}

using LinesList = std::vector<std::string>;

// The width is the box's width at font size 10, where a Latin letter takes 10 and an ideograph 20.
struct WrapCase {
    const char* markup;
    float width;
    LinesList lines;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksWhereTheTextAllows) {
    EXPECT_EQ(Lines(Lay(GetParam().markup, GetParam().width)), GetParam().lines) << GetParam().markup;
}

// "hello world" is 11 characters, 110 wide: it fits 110 and breaks at 100. Four ideographs fill a
// box of 80, and since "!" may not start a line, the last ideograph moves down with it. "300" and
// its sprite are 30 + 16 = 46 and share a line of 60. The doubled backslash in the COLLECT case
// puts a backslash and an n into the markup, which must break the line as a real line feed does.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, TextWrapTest,
    ::testing::Values(
        WrapCase{"hello world", 200, {"helloworld"}},
        WrapCase{"hello world", 110, {"helloworld"}},  // exactly the box's width
        WrapCase{"hello world", 100, {"hello", "world"}},
        WrapCase{"hello world", 50, {"hello", "world"}},  // the space hangs past the edge
        WrapCase{"hello   world", 60, {"hello", "world"}},
        WrapCase{"abcdefgh", 30, {"abc", "def", "gh"}},  // a word wider than the box breaks anywhere
        WrapCase{"燃料耗尽", 45, {"燃料", "耗尽"}},      // between any two ideographs
        WrapCase{"⾦币不⾜!", 80, {"⾦币不", "⾜!"}},    // closing punctuation stays with its character
        WrapCase{"请安全行驶。", 100, {"请安全行", "驶。"}},
        WrapCase{"车库ABC", 60, {"车库", "ABC"}},  // between an ideograph and a Latin word
        WrapCase{"COLLECT <sprite name=cash> \\n250", 300, {"COLLECT#", "250"}},
        WrapCase{"BUY 300<sprite name=cash>", 60, {"BUY", "300#"}},  // the sprite clings to its number
        WrapCase{"one\n\ntwo", 300, {"one", "", "two"}}, WrapCase{"end\n", 300, {"end", ""}},
        WrapCase{"well-known", 60, {"well-", "known"}}, WrapCase{"", 100, {""}}));

TEST(TextLayoutTest, WithoutWrapOnlyLineBreaksEndLines) {
    const TextLayout layout = Lay("a long line of text\nnext", 30, Style(false));
    EXPECT_EQ(Lines(layout), (LinesList{"alonglineoftext", "next"}));
    // The first line has 19 characters, spaces included, so it is 190 wide in a box of 30. Spaces
    // count for the width although they have no items.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 190);
}

TEST(TextLayoutTest, SpritesAdvanceByTheirBoxAndKeepTheirColour) {
    const TextLayout layout = Lay("<color=#FF0000>1<sprite name=cash>2</color>", 300);
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[1].kind, engine::RichItemKind::Sprite);
    // The pen moves 10 for "1" and 16 for the sprite, so "2" starts at 26 and the line ends at 36.
    EXPECT_FLOAT_EQ(layout.items[1].pen.x, 10);
    EXPECT_FLOAT_EQ(layout.items[1].advance, 16);
    EXPECT_FLOAT_EQ(layout.items[2].pen.x, 26);
    EXPECT_TRUE(layout.items[1].hasColor);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 36);
    ASSERT_EQ(layout.spriteBoxes.size(), 1u);
    EXPECT_FLOAT_EQ(layout.spriteBoxes[0].descent, 1);
}

TEST(TextLayoutTest, UnknownSpriteTakesNoRoom) {
    const TextLayout layout = Lay("a<sprite name=coin>b", 300);
    // The unknown sprite keeps its place in the item list with no advance, so "b" follows "a"
    // directly at 10.
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_FLOAT_EQ(layout.items[2].pen.x, 10);
}

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float firstLeft;   // x of the first line ("ab", 20 wide) in a 100 × 100 box
    float secondLeft;  // x of the second line ("abcd", 40 wide)
    float firstBaseline;
};

// In the centred case the lines start at (100 − 20) / 2 = 40 and (100 − 40) / 2 = 30, and the
// block starts at (100 − 22) / 2 = 39. At the bottom right they start at 80 and 60, and the block
// at 100 − 22 = 78. The first baseline is 8 below the block's top.
TEST(TextLayoutTest, AlignsEachLineAndTheBlock) {
    // Two lines: 12 apart, block height 12 + (8 + 2) = 22.
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0, 8},
        {HorizontalAlign::Center, VerticalAlign::Middle, 40, 30, 39 + 8},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 80, 60, 78 + 8},
    };
    for (const auto& c : cases) {
        const TextLayout layout = Lay("ab\nabcd", 100, Style(true, c.horizontal, c.vertical));
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.lines[0].left, c.firstLeft);
        EXPECT_FLOAT_EQ(layout.lines[1].left, c.secondLeft);
        EXPECT_FLOAT_EQ(layout.lines[0].baseline, c.firstBaseline);
        EXPECT_FLOAT_EQ(layout.lines[1].baseline, c.firstBaseline + 12);
        EXPECT_FLOAT_EQ(layout.height, 22);
        // Pen positions already include the line's left edge; nothing has to be added when
        // drawing.
        EXPECT_FLOAT_EQ(layout.items[0].pen.x, c.firstLeft);
    }
}

TEST(TextLayoutTest, TrailingSpacesDoNotPushCentredTextAside) {
    const TextLayout layout = Lay("ab   ", 100, Style(true, HorizontalAlign::Center));
    EXPECT_FLOAT_EQ(layout.lines[0].width, 20);
    EXPECT_FLOAT_EQ(layout.lines[0].left, 40);
}

TEST(TextLayoutTest, LineSpacingStretchesTheDistanceBetweenBaselines) {
    TextStyle style = Style();
    style.lineSpacing = 1.5f;
    const TextLayout layout = Lay("a\nb", 100, style);
    // The factor applies to the whole line height: 1.5 × 12 = 18.
    EXPECT_FLOAT_EQ(layout.lines[1].baseline - layout.lines[0].baseline, 18);
}

TEST(TextLayoutTest, TextTallerThanTheBoxOverflowsAroundTheMiddle) {
    const TextLayout layout =
        Lay("a\nb\nc", 100, Style(true, HorizontalAlign::Left, VerticalAlign::Middle), 10);
    // Two steps of 12 plus the last line's 10 make 34. In a box of 10 the middle puts the top at
    // (10 − 34) / 2 = −12, so the text sticks out equally above and below.
    EXPECT_FLOAT_EQ(layout.height, 34);
    EXPECT_FLOAT_EQ(layout.top, -12);
}

TEST(TextLayoutTest, WrapsLongMixedTextWithinTheBox) {
    std::string markup;
    // One repetition is 206 wide and twenty are 4120, about 21 lines of 200. Colour tags,
    // ideographs, a sprite and numbers give many kinds of places to break.
    for (int i = 0; i < 20; ++i) markup += "Fuel <color=#FFE10D>燃料耗尽</color> <sprite name=cash> 250 ";
    const TextLayout layout = Lay(markup.c_str(), 200);
    EXPECT_GT(layout.lines.size(), 10u);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 200.0f);
    // The small excess allows for rounding in the summed advances.
    for (const auto& item : layout.items) EXPECT_LE(item.pen.x + item.advance, 200.01f);
}

}  // namespace
