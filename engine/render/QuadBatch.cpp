/*
 * Records 2D quads as four vertices apiece, plus runs that cover consecutive quads sharing a
 * texture and clip. The rectangle overloads end in the four-corner one, which settles the run
 * through AddRun before it adds vertices. The scissor in force is copied into each new run.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::DrawQuad(const PixelRect& rect, const UvRect& uv, const Texture* texture, Color color) {
    const glm::vec2 corners[4] = {{rect.x, rect.y},
                                  {rect.x + rect.width, rect.y},
                                  {rect.x + rect.width, rect.y + rect.height},
                                  {rect.x, rect.y + rect.height}};
    DrawQuad(corners, uv, texture, color);
}

void QuadBatch::DrawQuad(const PixelRect& rect, Color color) {
    DrawQuad(rect, UvRect{}, nullptr, color);
}

void QuadBatch::DrawQuad(const glm::vec2 (&corners)[4], const UvRect& uv, const Texture* texture,
                         Color color) {
    AddRun(texture);
    _vertices.push_back({corners[0], {uv.u0, uv.v0}, color});
    _vertices.push_back({corners[1], {uv.u1, uv.v0}, color});
    _vertices.push_back({corners[2], {uv.u1, uv.v1}, color});
    _vertices.push_back({corners[3], {uv.u0, uv.v1}, color});
    ++_runs.back().quadCount;
}

void QuadBatch::SetScissor(const PixelRect& rect) {
    _scissor = rect;
}

void QuadBatch::ClearScissor() {
    _scissor.reset();
}

void QuadBatch::Clear() {
    _vertices.clear();
    _runs.clear();
    _scissor.reset();
}

// Quads with the same texture and clip as the previous one join its run, so a canvas of
// glyphs from one atlas is one draw call.
void QuadBatch::AddRun(const Texture* texture) {
    if (!_runs.empty() && _runs.back().texture == texture && _runs.back().scissor == _scissor) return;
    // QuadCount() is the index of the quad about to be added only because its vertices are not in
    // yet: with 20 vertices stored, firstQuad is 5. DrawQuad then raises quadCount from 0.
    _runs.push_back({texture, _scissor, QuadCount(), 0});
}

}  // namespace engine
