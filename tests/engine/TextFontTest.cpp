/*
 * Follows the game's font from file to pixels: opening a face, measuring and rendering single
 * characters, then storing the results in an atlas. The fixture opens a new face for each of its
 * tests. The cache tests build an atlas first and a cache over the face and that atlas, because
 * the cache renders with the one and stores in the other. Opening reports failure through an empty
 * result plus an error text, which the tests without the fixture read. Warnings are checked by a
 * log capture that has to exist before the calls it counts.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/GameFont.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/InlineSprites.h"
#include "engine/text/TextureAtlas.h"
#include "engine/text/Utf8.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class TextFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = engine::OpenGameFont("", error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the face
        // without checking it again.
        ASSERT_TRUE(font) << error;
    }

    std::unique_ptr<engine::FontFace> font;
};

TEST_F(TextFontTest, OpensTheSimplifiedChineseRegularFaceOfTheCollection) {
    EXPECT_EQ(font->Family(), "Noto Sans CJK SC");
    EXPECT_EQ(font->Style(), "Regular");
}

// Every text the game shows, Kangxi radicals U+2FA6 and U+2F9C of "⾦币不⾜" first of all.
TEST_F(TextFontTest, HasEveryCharacterTheGameShows) {
    const char* texts[] = {"⾦币不⾜",
                           "燃料耗尽",
                           "汽车损坏",
                           "未达到条件",
                           "放心行驶",
                           "请安全行驶",
                           "请快速行驶",
                           "车库",
                           "进入",
                           "LOADING",
                           "COLLECT BUY DRIVE 0123456789/:.,!?%+-"};
    for (const char* text : texts) {
        for (char32_t c : engine::DecodeUtf8(text)) {
            // The space is skipped because it has nothing to show; the check is about characters
            // with a visible shape.
            if (c == ' ') continue;
            EXPECT_TRUE(font->HasGlyph(c)) << text << " lacks U+" << std::hex << unsigned(c);
        }
    }
}

TEST_F(TextFontTest, RendersIdeographsAsSolidGlyphsOfTheirSize) {
    // At size 32 an ideograph should fill most of its em: more than 18 pixels each way, and at
    // most 34 wide, two more than the em.
    for (char32_t c : engine::DecodeUtf8("⾦币不⾜燃")) {
        engine::GlyphBitmap bitmap;
        ASSERT_TRUE(font->Render(c, 32, bitmap));
        EXPECT_GT(bitmap.width, 18);
        EXPECT_LE(bitmap.width, 34);
        EXPECT_GT(bitmap.height, 18);
        int inked = 0;
        // The comparison adds 1 or 0, so this counts pixels covered by more than half. A blank
        // bitmap of the right size would pass the size checks and fail here.
        for (uint8_t v : bitmap.coverage) inked += v > 128;
        EXPECT_GT(inked, 40) << "U+" << std::hex << unsigned(c);
    }
}

TEST_F(TextFontTest, IdeographsAdvanceOneEmAndLinesSitApart) {
    // Ideographs are full width, so the advance equals the font size exactly: 40 at size 40.
    EXPECT_FLOAT_EQ(font->Advance(0x71C3, 40), 40);  // 燃
    const engine::LineMetrics line = font->Line(40);
    EXPECT_GT(line.ascender, 30);
    EXPECT_LT(line.descender, 0);
    // The descender is negative, so subtracting it adds the depth below the baseline. A line
    // height of at least that sum keeps neighbouring lines from overlapping.
    EXPECT_GE(line.lineHeight, line.ascender - line.descender);
}

TEST_F(TextFontTest, MissingCharacterWarnsOnceAndStillHasAWidth) {
    testing_support::LogCapture log;
    // This code point lies in the private use range at the very end of Unicode, where an ordinary
    // font has no glyph.
    const char32_t unassigned = 0x10FFFD;
    EXPECT_FALSE(font->HasGlyph(unassigned));
    EXPECT_GT(font->Advance(unassigned, 20), 0);
    // The second size is deliberate: the warning is counted per character and not per size, so one
    // lookup and two advances must leave a single entry in the log.
    font->Advance(unassigned, 30);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("U+10FFFD"));
}

TEST(TextFontOpenTest, MissingFontIsAClearError) {
    std::string error;
    EXPECT_FALSE(engine::OpenGameFont("/nonexistent/fonts/Missing.ttc", error));
    EXPECT_NE(error.find("/nonexistent/fonts/Missing.ttc"), std::string::npos) << error;
    // The message has to name the option that sets another font as well as the path that failed.
    EXPECT_NE(error.find("--font"), std::string::npos) << error;
}

TEST(TextFontOpenTest, FileThatIsNotAFontIsAClearError) {
    std::string error;
    // On a usual Linux system this is a short readable text file, so the refusal comes from the
    // content and not from a missing file.
    EXPECT_FALSE(engine::FontFace::Open("/etc/hostname", "", error));
    EXPECT_NE(error.find("/etc/hostname"), std::string::npos) << error;
}

// Damaged font files: each is refused with the file named, or opens and then renders what it
// can; none crashes or hangs.
TEST(TextFontOpenTest, DamagedFontFilesAreRefusedOrRenderSafely) {
    std::ifstream source(engine::kGameFontPath, std::ios::binary);
    ASSERT_TRUE(source) << engine::kGameFontPath;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cut files are prefixes of the real font, so they begin plausibly and fail later. Twelve
    // bytes hold a collection's tag, version and font count but none of the offsets that follow;
    // the longer cuts get further into the file before the data ends.
    const Case cases[] = {
        {"empty.ttc", ""},
        {"header-only.ttc", whole.substr(0, 12)},
        {"cut-in-the-tables.ttc", whole.substr(0, 4096)},
        {"cut-in-the-glyphs.ttc", whole.substr(0, whole.size() / 3)},
        {"words.ttc", "this is not a font at all\n"},
        {"noise.ttc", std::string(5000, '\xA5')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Open reads it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        testing_support::LogCapture log;
        auto font = engine::FontFace::Open(path, engine::kGameFontFamily, error);
        if (!font) {
            EXPECT_NE(error.find(path), std::string::npos) << error;
            continue;
        }
        engine::GlyphBitmap bitmap;
        for (char32_t c32 : {char32_t('A'), char32_t(0x5E01), char32_t(0x2FA6)}) {
            // The result is ignored because a damaged face may fail to render. The one bitmap
            // serves all three characters, so its buffer must match its width and height after a
            // failed call too.
            font->Render(c32, 24, bitmap);
            EXPECT_EQ(bitmap.coverage.size(), size_t(bitmap.width) * size_t(bitmap.height));
        }
    }
    std::string error;
    // On Linux a folder can be opened like a file and fails only when it is read, so this takes
    // another path than a missing file does.
    EXPECT_FALSE(engine::FontFace::Open(dir.Path().string(), "", error)) << "a folder is not a font";
    EXPECT_NE(error.find(dir.Path().string()), std::string::npos) << error;
}

TEST_F(TextFontTest, GlyphCacheRendersEachSizeOnceIntoTheAtlas) {
    // The page side, 256, returns below as the row length in the pixel index.
    engine::TextureAtlas atlas(256);
    engine::GlyphCache cache(*font, atlas);
    // The reference is kept while more glyphs are added, so the cache must not move its entries
    // when it grows.
    const engine::CachedGlyph& first = cache.Glyph(0x5E01, 24);
    ASSERT_FALSE(first.empty);
    // In quarter pixels 24 is 96 and 24.1 is 96.4, which falls to 96 as well, so both sizes share
    // one entry; 30 is 120 and gets its own.
    const engine::CachedGlyph& again = cache.Glyph(0x5E01, 24.1f);  // same quarter pixel
    EXPECT_EQ(&first, &again);
    EXPECT_NE(&first, &cache.Glyph(0x5E01, 30));
    EXPECT_TRUE(cache.Glyph(' ', 24).empty);

    // The atlas holds white pixels with the glyph's coverage in alpha.
    const auto& pixels = first.region.texture->Pixels();
    int maxAlpha = 0;
    for (int y = 0; y < first.region.height; ++y) {
        for (int x = 0; x < first.region.width; ++x) {
            // Four bytes per pixel, rows of 256. For a region at x 10, y 3, the pixel at x 1, y 2
            // inside it starts at byte (5 × 256 + 11) × 4 = 5164.
            const size_t at = (size_t(first.region.y + y) * 256 + size_t(first.region.x + x)) * 4;
            EXPECT_EQ(pixels[at], 255);
            maxAlpha = std::max(maxAlpha, int(pixels[at + 3]));
        }
    }
    EXPECT_EQ(maxAlpha, 255);
}

TEST_F(TextFontTest, FullAtlasPageOpensAnotherAndKeepsEarlierGlyphsInPlace) {
    engine::TextureAtlas atlas(128);
    engine::GlyphCache cache(*font, atlas);
    // Copied rather than referenced, so the later comparison is with the place given at first and
    // not with whatever the entry holds by then.
    const engine::CachedGlyph first = cache.Glyph(0x4E00, 40);
    // With the first one this makes 64 characters. About three glyphs of size 40 fit across a page
    // of 128, so a single page cannot hold them.
    for (char32_t c = 0x4E01; c < 0x4E40; ++c) cache.Glyph(c, 40);
    EXPECT_GT(atlas.PageCount(), 1);
    EXPECT_EQ(cache.Glyph(0x4E00, 40).region.page, first.region.page);
    EXPECT_EQ(cache.Glyph(0x4E00, 40).region.x, first.region.x);
}

TEST_F(TextFontTest, InlineSpritesArePaintedAtTheAskedSizeInColour) {
    engine::TextureAtlas atlas(256);
    engine::GlyphCache cache(*font, atlas);
    const auto sheet = engine::InlineSpriteSheet::Default();
    const engine::InlineSprite* cash = sheet->Find("cash");
    ASSERT_TRUE(cash);
    ASSERT_TRUE(sheet->Find("arrow"));
    const engine::CachedGlyph& icon = cache.Sprite(*cash, 39, 30);
    ASSERT_FALSE(icon.empty);
    EXPECT_EQ(icon.region.width, 39);
    EXPECT_EQ(icon.region.height, 30);
    // Somewhere in the middle the note is an opaque green.
    const auto& pixels = icon.region.texture->Pixels();
    int green = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 39; ++x) {
            const uint8_t* p = &pixels[(size_t(icon.region.y + y) * 256 + size_t(icon.region.x + x)) * 4];
            // A pixel counts when it is fully opaque and its green exceeds both red and blue by
            // more than 40. More than 200 of the 39 × 30 = 1170 pixels must do so, which a grey or
            // white icon would not reach.
            green += p[3] == 255 && p[1] > p[0] + 40 && p[1] > p[2] + 40;
        }
    }
    EXPECT_GT(green, 200);
}

TEST_F(TextFontTest, MetricsGiveSpritesTheirBoxAndWarnOnceForAnUnknownName) {
    testing_support::LogCapture log;
    engine::FontTextMetrics metrics(*font, engine::InlineSpriteSheet::Default().get());
    const engine::SpriteBox cash = metrics.Sprite("cash", 40);
    // The box is 0.9 of the font size high, 36 at size 40, and 1.3 times as wide as high, 46.8.
    // The advance is larger still, which leaves some room beside the icon.
    EXPECT_FLOAT_EQ(cash.height, 36);
    EXPECT_FLOAT_EQ(cash.width, 36 * 1.3f);
    EXPECT_GT(cash.advance, cash.width);
    EXPECT_FLOAT_EQ(metrics.Sprite("no-such-icon", 40).advance, 0);
    // Asking at another size must not warn again: the warning belongs to the name.
    metrics.Sprite("no-such-icon", 20);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unknown inline sprite 'no-such-icon'"), 1);
}

}  // namespace
