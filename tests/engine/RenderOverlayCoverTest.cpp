/*
 * Checks how many full rows at the top and bottom of a frame opaque overlay quads are found to
 * hide. Each case records quads into a fresh batch, and the loop at the end compares the two row
 * counts OpaqueBands gives for it. The counts err towards showing the view: a row that is hidden
 * in part is not counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/OverlayCover.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::CoveredRows;
using engine::PixelRect;
using engine::QuadBatch;

constexpr glm::ivec2 kFrame{720, 1560};
constexpr Color kBand{0.17f, 0.19f, 0.25f, 1.0f};

// A 4 × 4 atlas: opaque white on its left half, see-through on its right half.
engine::Texture& Atlas() {
    // Built on the first call and then shared, so the pointer recorded in a batch stays valid for
    // the whole test.
    static engine::Texture atlas = [] {
        std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        for (int y = 0; y < 4; ++y) {
            for (int x = 2; x < 4; ++x) pixels[size_t(y * 4 + x) * 4 + 3] = 0;
        }
        return engine::Texture(4, 4, engine::TextureFormat::Rgba8, std::move(pixels));
    }();
    return atlas;
}

struct BandCase {
    const char* name;
    std::function<void(QuadBatch&)> draw;
    CoveredRows expected;
};

TEST(RenderOverlayCoverTest, OpaqueBandsAcrossTheWholeWidthAtTheEdgesAreFound) {
    const BandCase cases[] = {
        {"a banner at the bottom",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{0, 1440, 720, 120}, kBand);
         },
         {0, 120}},
        {"a bar at the top and a banner at the bottom",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{0, 0, 720, 40}, kBand);
             b.DrawQuad(PixelRect{0, 1440, 720, 120}, kBand);
         },
         {40, 120}},
        {"nearly opaque lets the view show",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{0, 1440, 720, 120}, Color{0.17f, 0.19f, 0.25f, 0.97f});
         },
         {0, 0}},
        {"short of the width",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{16, 1440, 704, 120}, kBand);
         },
         {0, 0}},
        {"wider than the frame",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{-10, 1440, 740, 130}, kBand);
         },
         {0, 120}},
        {"a row partly covered is left to the view",
         [](QuadBatch& b) {
             // The quad spans 120.5 rows, but row 1439 is just half hidden, so 120 remain.
             b.DrawQuad(PixelRect{0, 1439.5f, 720, 120.5f}, kBand);
         },
         {0, 120}},
        {"away from the edge",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{0, 700, 720, 100}, kBand);
         },
         {0, 0}},
        {"two bands that meet",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{0, 1480, 720, 80}, kBand);
             b.DrawQuad(PixelRect{0, 1400, 720, 80}, kBand);
         },
         {0, 160}},
        {"a cover and a banner that meet inside a row",
         [](QuadBatch& b) {
             // Neither quad hides row 1440 alone, but together they leave no gap. The full height
             // is then given as top, with bottom 0, so no row is counted twice.
             b.DrawQuad(PixelRect{0, 0, 720, 1440.03f}, kBand);
             b.DrawQuad(PixelRect{0, 1440.03f, 720, 1560 - 1440.03f}, kBand);
         },
         {1560, 0}},
        {"a band and a cover a sliver apart",
         [](QuadBatch& b) {
             // Row 1440 holds the sliver: the upper quad fills 1440 whole rows, and the 119.96
             // rows of the lower one give 119.
             b.DrawQuad(PixelRect{0, 0, 720, 1440.03f}, kBand);
             b.DrawQuad(PixelRect{0, 1440.04f, 720, 1560 - 1440.04f}, kBand);
         },
         {1440, 119}},
        {"a gap between two bands",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{0, 1300, 720, 100}, kBand);
             b.DrawQuad(PixelRect{0, 1460, 720, 100}, kBand);
         },
         {0, 100}},
        {"a cover over everything",
         [](QuadBatch& b) {
             b.DrawQuad(PixelRect{0, 0, 720, 1560}, kBand);
         },
         {1560, 0}},
        {"clipped to a part of the band",
         [](QuadBatch& b) {
             b.SetScissor(PixelRect{0, 1500, 720, 60});
             b.DrawQuad(PixelRect{0, 1440, 720, 120}, kBand);
         },
         {0, 60}},
        {"turned",
         [](QuadBatch& b) {
             // The left and right edges reach the frame's sides, but the top and bottom slope, so
             // the quad is not an upright rectangle.
             const glm::vec2 corners[4] = {{0, 1440}, {720, 1450}, {720, 1560}, {0, 1550}};
             b.DrawQuad(corners, engine::UvRect{}, nullptr, kBand);
         },
         {0, 0}},
        {"textured with opaque texels",
         [](QuadBatch& b) {
             // Across the four texels u runs from 0.8 to 1.2, between the centres of the opaque
             // columns 0 and 1 at 0.5 and 1.5.
             b.DrawQuad(PixelRect{0, 1440, 720, 120}, engine::UvRect{0.2f, 0.3f, 0.3f, 0.7f}, &Atlas(),
                        kBand);
         },
         {0, 120}},
        {"textured where the filter reaches see-through texels",
         [](QuadBatch& b) {
             // Here u ends at 0.45 × 4 = 1.8, past the centre at 1.5, so filtering mixes in column
             // 2 with alpha 0.
             b.DrawQuad(PixelRect{0, 1440, 720, 120}, engine::UvRect{0.3f, 0.3f, 0.45f, 0.7f}, &Atlas(),
                        kBand);
         },
         {0, 0}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuadBatch batch;
        c.draw(batch);
        const CoveredRows rows = engine::OpaqueBands(batch, kFrame);
        EXPECT_EQ(rows.top, c.expected.top);
        EXPECT_EQ(rows.bottom, c.expected.bottom);
    }
}

}  // namespace
