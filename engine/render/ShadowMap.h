#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Shader.h"

namespace engine {

class GpuCache;

// Where the sun's shadow map covers for one view: a sphere around the part of the view within
// the shadow distance, seen along the light from behind it.
struct ShadowFrame {
    glm::mat4 lightViewProjection{1.0f};
    glm::vec3 centre{0};
    float radius = 0;
    float texelSize = 0;                    // world units one texel of the map covers
    glm::vec3 lightDirection{0, -1, 0};     // the way the light travels, unit length
    std::array<glm::vec4, 6> viewPlanes{};  // of the view the map is drawn for (ViewPlanes)
    // The texels the view's lookups can reach ({x, y, width, height}, from the map's corner):
    // the view's volume out to where nothing shows any more, seen from the light. Only these
    // are cleared and drawn into; the rest of the map is never read for this view.
    glm::ivec4 seenTexels{0};
};

// Whether the shadow of `draw` can fall on anything the frame's view sees. A caster that cannot
// is left out of the map: no pixel the view draws would look it up.
bool ShadowReachesView(const ShadowFrame& frame, const MeshDraw& draw);

// The view volume out to `distance` (at most the view's far plane), wrapped in a sphere and seen
// along `lightDirection` (the way the light travels). The sphere's size does not change as the
// camera turns, and its centre moves in whole texels of a `resolution`-wide map, so shadow edges
// stay put while the camera moves instead of crawling. `seenTo` is how far (at most the far
// plane) the view shows anything but fog: the map's texels a surface out to there can look up
// are `seenTexels`.
ShadowFrame FitShadowFrame(const SceneView& view, glm::vec3 lightDirection, float distance, float seenTo,
                           int resolution);

// The directional light's depth as seen from the light, drawn before each view: opaque meshes in
// the light's volume into a depth texture that the lit shader compares against. Needs the
// renderer's context current for its whole life.
class ShadowMap {
public:
    static constexpr int kResolution = 1024;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // False with the reason when the depth shader or framebuffer cannot be made.
    bool Build(bool es, std::string& error);
    // Draws the casters of `list` into the map; leaves the framebuffer and viewport to the caller.
    // With `leaveOutUnseen`, casters whose shadow cannot reach the view are not drawn and only the
    // frame's `seenTexels` are drawn into. Returns the casters drawn; `texels` is set to the
    // texels open to them.
    int Draw(const ShadowFrame& frame, const DrawList& list, GpuCache& cache, bool leaveOutUnseen,
             long& texels);
    uint32_t Texture() const { return _texture; }
    // Forgets the GPU objects without deleting them: their context is gone or not current.
    void Abandon();

private:
    ShaderProgram _depth;
    int _model = -1, _lightViewProjection = -1, _morphWeight = -1;
    uint32_t _texture = 0;
    uint32_t _framebuffer = 0;
};

}  // namespace engine
