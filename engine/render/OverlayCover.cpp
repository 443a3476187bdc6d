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
    // The rows [first, last) that one quad wholly covers.
    std::vector<std::pair<int, int>> spans;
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
            // Rows whose every pixel lies inside the quad.
            const int first = int(std::max(std::ceil(top), 0.0f));
            const int last = int(std::min(std::floor(bottom), float(frameSize.y)));
            if (last > first) spans.push_back({first, last});
        }
    }
    CoveredRows rows;
    // Down from the top edge, spans in order of their first row.
    std::sort(spans.begin(), spans.end());
    for (const auto& [first, last] : spans) {
        if (first <= rows.top) rows.top = std::max(rows.top, last);
    }
    // Up from the bottom edge, spans in order of their last row, lowest first.
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    int from = frameSize.y;
    for (const auto& [first, last] : spans) {
        if (last >= from) from = std::min(from, first);
    }
    rows.top = std::min(rows.top, frameSize.y);
    // Rows covered from both edges are counted once, from the top.
    rows.bottom = std::clamp(frameSize.y - from, 0, frameSize.y - rows.top);
    return rows;
}

}  // namespace engine
