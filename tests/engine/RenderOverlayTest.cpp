/*
 * Draws quads through the renderer into a 64 × 48 frame and reads pixels back, to check placement,
 * clipping, blending and how texture changes reach the GPU. A test records quads in the fixture's
 * batch, and Draw renders that batch and returns the image. The batch is kept, so a second Draw
 * shows the same quads with whatever the texture holds by then. The last test needs no window and
 * looks at how a batch groups its quads.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestWindow.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::PixelRect;
using testing_support::PixelNear;

constexpr Color black{0, 0, 0, 1};
constexpr Color blue{0.1f, 0.2f, 0.9f, 1};

class RenderOverlayTest : public ::testing::Test {
protected:
    // The read comes after EndFrame, once the overlay has been drawn over an opaque black frame.
    // Tests must check gfx.renderer first, as it is dereferenced here unconditionally.
    engine::Image Draw() {
        auto& r = *gfx.renderer;
        r.BeginFrame({64, 48});
        r.ClearFrame(black);
        r.DrawOverlay(batch);
        r.EndFrame();
        return r.ReadFrame();
    }

    testing_support::RenderTestWindow gfx;
    engine::QuadBatch batch;
};

// Pixel rectangles count from the top-left corner, y downwards.
TEST_F(RenderOverlayTest, QuadCoversExactlyItsPixelRectangle) {
    ASSERT_TRUE(gfx.renderer);
    batch.DrawQuad(PixelRect{10, 4, 20, 8}, blue);
    const engine::Image image = Draw();
    ASSERT_EQ(image.height, 48);
    // The rectangle is half open: 10 + 20 leaves 29 as the last column and 4 + 8 leaves 11 as the
    // last row.
    EXPECT_TRUE(PixelNear(image, 10, 4, blue));
    EXPECT_TRUE(PixelNear(image, 29, 11, blue));
    EXPECT_TRUE(PixelNear(image, 9, 4, black));
    EXPECT_TRUE(PixelNear(image, 30, 4, black));
    EXPECT_TRUE(PixelNear(image, 10, 3, black));
    EXPECT_TRUE(PixelNear(image, 10, 12, black));
}

TEST_F(RenderOverlayTest, LaterQuadsDrawOverEarlierOnesAndBlendByAlpha) {
    ASSERT_TRUE(gfx.renderer);
    batch.DrawQuad(PixelRect{0, 0, 32, 32}, blue);
    batch.DrawQuad(PixelRect{16, 16, 32, 32}, Color{1, 1, 1, 0.5f});
    const engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 8, 8, blue));
    // Half white over blue: 0.5 + 0.5 × 0.1 = 0.55 for red, and likewise 0.6 and 0.95. Over black
    // it leaves 0.5.
    EXPECT_TRUE(PixelNear(image, 20, 20, Color{0.55f, 0.6f, 0.95f, 1}));
    EXPECT_TRUE(PixelNear(image, 40, 40, Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(RenderOverlayTest, ScissorClipsOnlyTheQuadsRecordedWhileItIsSet) {
    ASSERT_TRUE(gfx.renderer);
    batch.SetScissor(PixelRect{0, 0, 16, 48});
    batch.DrawQuad(PixelRect{0, 0, 64, 20}, blue);
    // The clip is stored with the quads as they are recorded, so clearing it before the batch is
    // drawn does not free the first quad.
    batch.ClearScissor();
    batch.DrawQuad(PixelRect{0, 30, 64, 10}, blue);
    const engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 8, 10, blue));
    EXPECT_TRUE(PixelNear(image, 40, 10, black));
    EXPECT_TRUE(PixelNear(image, 40, 35, blue));
}

// Glyph atlases: one byte of alpha, tinted by the quad's colour; changes reach the GPU.
TEST_F(RenderOverlayTest, AlphaTextureIsTintedAndUpdatesShowOnTheNextFrame) {
    ASSERT_TRUE(gfx.renderer);
    // Nearest filtering keeps the two texels apart, each filling 32 columns, so a probe at 10 or
    // 50 sees one texel's value unmixed.
    engine::Texture atlas(2, 1, engine::TextureFormat::Alpha8, engine::TextureFilter::Nearest);
    const uint8_t opaqueLeft[2] = {255, 0};
    atlas.Update(0, 0, 2, 1, opaqueLeft);
    batch.DrawQuad(PixelRect{0, 0, 64, 48}, engine::UvRect{}, &atlas, blue);
    engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 10, 20, blue));
    EXPECT_TRUE(PixelNear(image, 50, 20, black));

    const uint8_t opaqueRight[1] = {255};
    // The quad is not recorded again: the batch refers to the texture, so the texture must stay
    // alive and its new contents show in the next Draw.
    atlas.Update(1, 0, 1, 1, opaqueRight);
    image = Draw();
    EXPECT_TRUE(PixelNear(image, 50, 20, blue));
}

using Bands = std::vector<std::pair<int, int>>;

// A change re-sends only the band of rows it touched; the rows around it keep what the GPU had.
TEST_F(RenderOverlayTest, ChangedRowsReachTheGpuAndTheRestStay) {
    ASSERT_TRUE(gfx.renderer);
    // Four rows of two texels: each texel 32 × 12 pixels of the frame.
    engine::Texture atlas(2, 4, engine::TextureFormat::Alpha8, engine::TextureFilter::Nearest);
    const uint8_t left[2] = {255, 0}, both[2] = {255, 255}, right[1] = {255};
    atlas.Update(0, 0, 2, 1, left);
    batch.DrawQuad(PixelRect{0, 0, 64, 48}, engine::UvRect{}, &atlas, blue);
    Draw();
    const uint64_t drawn = atlas.Version();
    EXPECT_TRUE(atlas.RowBandsChangedSince(drawn).empty());
    atlas.Update(0, 2, 2, 1, both);
    atlas.Update(1, 3, 1, 1, right);
    // Bands are half open, first row to one past the last, and touching ones merge: rows 2 and 3
    // give {2, 4}.
    EXPECT_EQ(atlas.RowBandsChangedSince(drawn), (Bands{{2, 4}}));
    engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 10, 6, blue)) << "row 0, unchanged";
    EXPECT_TRUE(PixelNear(image, 50, 6, black));
    EXPECT_TRUE(PixelNear(image, 10, 18, black)) << "row 1, unchanged";
    EXPECT_TRUE(PixelNear(image, 10, 30, blue)) << "row 2";
    EXPECT_TRUE(PixelNear(image, 50, 30, blue));
    EXPECT_TRUE(PixelNear(image, 10, 42, black)) << "row 3";
    EXPECT_TRUE(PixelNear(image, 50, 42, blue));
    atlas.Fill(0);
    // Asked against the same old version, so the answer covers the changes made since then, with
    // the fill touching all four rows.
    EXPECT_EQ(atlas.RowBandsChangedSince(drawn), (Bands{{0, 4}}));
    image = Draw();
    EXPECT_TRUE(PixelNear(image, 10, 6, black));
    EXPECT_TRUE(PixelNear(image, 50, 42, black));
}

// Glyphs added to the top and the bottom shelf of a page send those two bands, not the page
// between them.
TEST_F(RenderOverlayTest, ChangesFarApartSendTwoBands) {
    ASSERT_TRUE(gfx.renderer);
    engine::Texture atlas(2, 4, engine::TextureFormat::Alpha8, engine::TextureFilter::Nearest);
    batch.DrawQuad(PixelRect{0, 0, 64, 48}, engine::UvRect{}, &atlas, blue);
    Draw();
    // The first Draw sends the whole page and the second just the vertices, which gives a baseline
    // to subtract. The byte count must be per frame for this to work.
    Draw();
    const long quadBytes = gfx.renderer->Stats().uploadBytes;  // the quad's vertices, nothing of the page
    const uint64_t drawn = atlas.Version();
    const uint8_t left[2] = {255, 0}, right[2] = {0, 255};
    atlas.Update(0, 0, 2, 1, left);
    atlas.Update(0, 3, 2, 1, right);
    EXPECT_EQ(atlas.RowBandsChangedSince(drawn), (Bands{{0, 1}, {3, 4}}));
    const engine::Image image = Draw();
    EXPECT_EQ(gfx.renderer->Stats().uploadBytes - quadBytes, 2 * 2) << "two rows of two one-byte texels";
    EXPECT_TRUE(PixelNear(image, 10, 6, blue)) << "row 0";
    EXPECT_TRUE(PixelNear(image, 50, 6, black));
    EXPECT_TRUE(PixelNear(image, 10, 18, black)) << "rows 1 and 2, unchanged";
    EXPECT_TRUE(PixelNear(image, 50, 30, black));
    EXPECT_TRUE(PixelNear(image, 10, 42, black)) << "row 3";
    EXPECT_TRUE(PixelNear(image, 50, 42, blue));
}

TEST_F(RenderOverlayTest, UvRectangleSelectsPartOfTheTexture) {
    ASSERT_TRUE(gfx.renderer);
    // Top row red, bottom row green: v = 0 is the image's top row.
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    engine::Texture texture(1, 2, engine::TextureFormat::Rgba8, pixels, engine::TextureFilter::Nearest);
    batch.DrawQuad(PixelRect{0, 0, 32, 48}, engine::UvRect{0, 0, 1, 0.5f}, &texture, Color::White());
    batch.DrawQuad(PixelRect{32, 0, 32, 48}, engine::UvRect{0, 0.5f, 1, 1}, &texture, Color::White());
    const engine::Image image = Draw();
    EXPECT_TRUE(PixelNear(image, 16, 24, Color{1, 0, 0, 1}));
    EXPECT_TRUE(PixelNear(image, 48, 24, Color{0, 1, 0, 1}));
}

TEST(QuadBatchTest, QuadsShareARunWhileTextureAndClipStayTheSame) {
    engine::QuadBatch batch;
    engine::Texture a(1, 1, engine::TextureFormat::Alpha8), b(1, 1, engine::TextureFormat::Alpha8);
    batch.DrawQuad(PixelRect{0, 0, 1, 1}, engine::UvRect{}, &a, blue);
    batch.DrawQuad(PixelRect{1, 0, 1, 1}, engine::UvRect{}, &a, blue);
    batch.DrawQuad(PixelRect{2, 0, 1, 1}, engine::UvRect{}, &b, blue);
    batch.SetScissor(PixelRect{0, 0, 5, 5});
    batch.DrawQuad(PixelRect{3, 0, 1, 1}, engine::UvRect{}, &b, blue);
    batch.DrawQuad(PixelRect{4, 0, 1, 1}, engine::UvRect{}, &b, blue);
    // A run ends when the texture or the clip changes: quads 0 and 1 use a, quad 2 uses b
    // unclipped, quads 3 and 4 use b clipped. firstQuad counts from the start of the batch, so the
    // second run begins at 2.
    ASSERT_EQ(batch.Runs().size(), 3u);
    EXPECT_EQ(batch.Runs()[0].quadCount, 2);
    EXPECT_EQ(batch.Runs()[1].firstQuad, 2);
    EXPECT_EQ(batch.Runs()[2].quadCount, 2);
    EXPECT_TRUE(batch.Runs()[2].scissor.has_value());
    EXPECT_EQ(batch.QuadCount(), 5);
    batch.Clear();
    EXPECT_TRUE(batch.Empty());
    EXPECT_TRUE(batch.Runs().empty());
}

}  // namespace
