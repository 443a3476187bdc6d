/*
 * Checks how markup becomes a list of items and how UTF-8 becomes code points. Text goes through
 * ParseRichText, and the tests then compare the flat string built by Shown or look at single items
 * for colour and sprite slot. Malformed input is part of the contract: an opening tag that can't
 * be understood stays in the output as typed, and a broken byte sequence becomes U+FFFD. Hex
 * colours and UTF-8 are also tested directly, which tells their failures apart from those of the
 * tag parser.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::RichItemKind;
using engine::RichText;

// The text a reader would see: glyphs as typed, sprites as [name], breaks as '|'.
std::string Shown(const RichText& text) {
    std::string out;
    for (const auto& item : text.items) {
        switch (item.kind) {
            case RichItemKind::Glyph:
                engine::AppendUtf8(out, item.codepoint);
                break;
            case RichItemKind::Sprite:
                // An item holds only an index into this text's own spriteNames, so the name is
                // looked up here.
                out += "[" + text.spriteNames[item.sprite] + "]";
                break;
            case RichItemKind::LineBreak:
                out += "|";
                break;
        }
    }
    return out;
}

// The shown side uses Shown's notation, which leaves colour out; colours need the item tests
// further down.
struct ShownCase {
    const char* markup;
    const char* shown;
};

class RichTextShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(RichTextShownTest, ShowsWhatTheReaderShouldSee) {
    EXPECT_EQ(Shown(ParseRichText(GetParam().markup)), GetParam().shown) << GetParam().markup;
}

// The doubled backslash puts a backslash and an n into the markup, and that pair breaks the line
// just as a real newline does, while \r\n gives one break, not two. A closing colour tag vanishes
// even when nothing is open, so <color=red>x</color> keeps its refused opening but loses its
// close. In "a <<color=#fff>b" the first < is text and the second starts the tag.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextShownTest,
    ::testing::Values(
        ShownCase{"plain", "plain"}, ShownCase{"<color=#FFE10D>/10", "/10"},
        ShownCase{"<color=#00FF00>3<color=#FFE10D>/10", "3/10"},
        ShownCase{"COLLECT <sprite name=cash> \\n250", "COLLECT [cash] |250"},
        ShownCase{"BUY 300<sprite name=cash>", "BUY 300[cash]"},
        ShownCase{"5<sprite name=arrow>6", "5[arrow]6"},
        ShownCase{"<sprite name=\"cash\"><SPRITE NAME='arrow'>", "[cash][arrow]"},
        ShownCase{"a\nb\r\nc<br>d", "a|b|c|d"},
        // Tags that are not markup show as typed.
        ShownCase{"<b>bold</b>", "<b>bold</b>"}, ShownCase{"<color=red>x</color>", "<color=red>x"},
        ShownCase{"<color=#12345>x", "<color=#12345>x"}, ShownCase{"<sprite>", "<sprite>"},
        ShownCase{"<sprite name=>", "<sprite name=>"}, ShownCase{"1 < 2 > 0", "1 < 2 > 0"},
        ShownCase{"a <<color=#fff>b", "a <b"}, ShownCase{"open <color=#FFFFFF", "open <color=#FFFFFF"},
        ShownCase{"stray </color>end", "stray end"}, ShownCase{"⾦币不⾜", "⾦币不⾜"}, ShownCase{"", ""}));

TEST(RichTextParseTest, ColourAppliesUntilItsCloseAndNests) {
    // Tags yield no items, so a to e are items 0 to 4. The first close ends green and brings red
    // back for d; the second leaves e with no colour.
    const RichText text = ParseRichText("a<color=#FF0000>b<color=#00FF00>c</color>d</color>e");
    ASSERT_EQ(text.items.size(), 5u);
    EXPECT_FALSE(text.items[0].hasColor);
    EXPECT_TRUE(text.items[1].hasColor);
    EXPECT_EQ(text.items[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(text.items[2].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(text.items[3].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(text.items[4].hasColor);
}

TEST(RichTextParseTest, UnclosedColourRunsToTheEndAcrossLines) {
    const RichText text = ParseRichText("<color=#00FF00>3\n<color=#FFE10D>/10");
    ASSERT_EQ(text.items.size(), 5u);
    EXPECT_EQ(text.items[0].color, (Color{0, 1, 0, 1}));
    // Item 1 is the line break, so /10 fills items 2 to 4. Their green is hex E1, which is 225.
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_TRUE(text.items[i].hasColor);
        EXPECT_NEAR(text.items[i].color.g, 225.0f / 255.0f, 1e-6f);
    }
}

TEST(RichTextParseTest, SpritesTakeTheSurroundingColourAndShareNameSlots) {
    const RichText text =
        ParseRichText("<color=#FFFFFF><sprite name=cash>1<sprite name=cash><sprite name=arrow>");
    ASSERT_EQ(text.spriteNames, (std::vector<std::string>{"cash", "arrow"}));
    EXPECT_EQ(text.items[0].sprite, 0);
    EXPECT_EQ(text.items[2].sprite, 0);
    EXPECT_EQ(text.items[3].sprite, 1);
    EXPECT_TRUE(text.items[0].hasColor);
}

TEST(RichTextParseTest, ALabelNamingThousandsOfSpritesKeepsEachIndexInRange) {
    std::string markup;
    // 70000 names are more than a 16-bit index can count (65536), so an index that wrapped would
    // show up here.
    for (int i = 0; i < 70000; ++i) markup += "<sprite name=s" + std::to_string(i) + ">";
    markup += "<sprite name=s0>";
    const RichText text = ParseRichText(markup);
    ASSERT_EQ(text.spriteNames.size(), 256u);
    size_t sprites = 0;
    for (const auto& item : text.items) {
        if (item.kind != engine::RichItemKind::Sprite) continue;
        ++sprites;
        EXPECT_LT(item.sprite, text.spriteNames.size());
    }
    // s0 to s255 fill the 256 slots. The closing s0 needs no new slot, so it is still a sprite and
    // makes 257.
    EXPECT_EQ(sprites, 257u) << "the first names and a repeat of one stay sprites";
    EXPECT_EQ(text.items.back().kind, engine::RichItemKind::Sprite);
    // Items 0 to 255 are sprites, so this one is the < of the tag naming s256.
    EXPECT_EQ(text.items[256].kind, engine::RichItemKind::Glyph) << "a name past the limit shows as typed";
}

struct HexCase {
    const char* text;
    bool valid;
    Color color;
};

// Short forms double each digit: the 8 in #0F08 becomes hex 88, or 136. Without alpha digits the
// colour is opaque.
TEST(RichTextParseTest, HexColourForms) {
    const HexCase cases[] = {
        {"#FFE10D", true, {1, 225 / 255.0f, 13 / 255.0f, 1}},
        {"#ffe10d80", true, {1, 225 / 255.0f, 13 / 255.0f, 128 / 255.0f}},
        {"#0F0", true, {0, 1, 0, 1}},
        {"#0F08", true, {0, 1, 0, 136 / 255.0f}},
        {"FFE10D", false, {}},
        {"#GGGGGG", false, {}},
        {"#12345", false, {}},
        {"#", false, {}},
    };
    for (const auto& c : cases) {
        Color color;
        const std::u32string text = engine::DecodeUtf8(c.text);
        ASSERT_EQ(engine::ParseHexColor(text, color), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(color, c.color) << c.text;
        }
    }
}

TEST(Utf8Test, DecodesTheGameTextsAndMarksBrokenBytes) {
    // The first and last characters are Kangxi radicals, not the common ideographs U+91D1 and
    // U+8DB3 that look the same. Retyping the text with those would fail the test.
    EXPECT_EQ(engine::DecodeUtf8("⾦币不⾜"), (std::u32string{0x2FA6, 0x5E01, 0x4E0D, 0x2F9C}));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(engine::DecodeUtf8("a\xFF"
                                 "b"),
              (std::u32string{'a', 0xFFFD, 'b'}));
    // A bad sequence gives one mark, not one per byte, in this case and the next two.
    EXPECT_EQ(engine::DecodeUtf8("\xE7\x87"), (std::u32string{0xFFFD}));      // cut short
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD}));      // overlong
    EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD}));  // surrogate
    EXPECT_EQ(engine::DecodeUtf8("\xE7\x87"
                                 "A"),
              (std::u32string{0xFFFD, 'A'}));  // restart after the cut
    const std::u32string round = engine::DecodeUtf8("燃料耗尽 \U0001F600");
    EXPECT_EQ(engine::EncodeUtf8(round), "燃料耗尽 \U0001F600");
}

}  // namespace
