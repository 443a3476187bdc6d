#include "engine/render/OverlayCover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/QuadBatch.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Whether every texel a quad's lookups can blend (the filter's neighbours included) is opaque:
// then the texture lets nothing below show. A wide stretch of texture is not looked through,
// and is taken as not opaque.
bool OpaqueTexels(const Texture& texture, const QuadVertex* v) {
    const int width = texture.Width(), height = texture.Height();
    const float u0 = std::min(v[0].uv.x, v[2].uv.x), u1 = std::max(v[0].uv.x, v[2].uv.x);
    const float v0 = std::min(v[0].uv.y, v[2].uv.y), v1 = std::max(v[0].uv.y, v[2].uv.y);
    const int x0 = int(std::floor(u0 * float(width) - 0.5f)),
              x1 = int(std::floor(u1 * float(width) - 0.5f)) + 1;
    const int y0 = int(std::floor(v0 * float(height) - 0.5f)),
              y1 = int(std::floor(v1 * float(height) - 0.5f)) + 1;
    constexpr int kMostTexels = 64;
    if (x0 < 0 || y0 < 0 || x1 >= width || y1 >= height || (x1 - x0 + 1) * (y1 - y0 + 1) > kMostTexels) {
        return false;
    }
    const int bytes = texture.BytesPerPixel();
    const std::vector<uint8_t>& pixels = texture.Pixels();
    if (pixels.size() < size_t(width) * size_t(height) * size_t(bytes)) return false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The alpha is the last byte of a texel (the only one of an Alpha8 texel).
            const size_t texel = size_t(y) * size_t(width) + size_t(x);
            if (pixels[texel * size_t(bytes) + size_t(bytes - 1)] != 255) return false;
        }
    }
    return true;
}

}  // namespace

CoveredRows OpaqueBands(const QuadBatch& batch, glm::ivec2 frameSize) {
    const std::vector<QuadVertex>& vertices = batch.Vertices();
    const float height = float(frameSize.y);
    // The stretch of the frame's height [top, bottom) each quad paints across the whole width, kept
    // to its own edges: two quads that meet inside a row (a cover ending where a banner begins)
    // paint that row between them, every pixel and sample by one or the other.
    std::vector<std::pair<float, float>> spans;
    for (const QuadRun& run : batch.Runs()) {
        for (int q = run.firstQuad; q < run.firstQuad + run.quadCount; ++q) {
            const QuadVertex* v = &vertices[size_t(q) * 4];
            // Corners clockwise from the top-left of an upright rectangle, opaque at every corner.
            const glm::vec2 low = v[0].position, high = v[2].position;
            const bool upright =
                v[1].position == glm::vec2(high.x, low.y) && v[3].position == glm::vec2(low.x, high.y);
            bool opaque = true;
            for (int c = 0; c < 4; ++c) opaque = opaque && v[c].color.a >= 1.0f;
            if (!upright || !opaque) continue;
            float left = low.x, right = high.x, top = low.y, bottom = high.y;
            if (run.scissor) {
                left = std::max(left, run.scissor->x);
                right = std::min(right, run.scissor->x + run.scissor->width);
                top = std::max(top, run.scissor->y);
                bottom = std::min(bottom, run.scissor->y + run.scissor->height);
            }
            if (!(left <= 0.0f && right >= float(frameSize.x))) continue;
            if (run.texture && !OpaqueTexels(*run.texture, v)) continue;
            top = std::max(top, 0.0f);
            bottom = std::min(bottom, height);
            if (bottom > top) spans.push_back({top, bottom});
        }
    }
    // Down from the top edge, spans in order of their top: as far as they reach without a gap.
    std::sort(spans.begin(), spans.end());
    float reach = 0;
    for (const auto& [top, bottom] : spans) {
        if (top <= reach) reach = std::max(reach, bottom);
    }
    // Up from the bottom edge, spans in order of their bottom, lowest first.
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    float from = height;
    for (const auto& [top, bottom] : spans) {
        if (bottom >= from) from = std::min(from, top);
    }
    // Rows whose every pixel lies inside; rows covered from both edges are counted once, from the top.
    CoveredRows rows;
    rows.top = std::clamp(int(std::floor(reach)), 0, frameSize.y);
    rows.bottom = std::clamp(frameSize.y - int(std::ceil(from)), 0, frameSize.y - rows.top);
    return rows;
}

}  // namespace engine
