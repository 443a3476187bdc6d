#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ViewVolume.h"

namespace engine {

namespace {

// How far behind the covered sphere casters still throw shadows into it: a tall building.
constexpr float kCasterReach = 40.0f;

// Whether the caster's bounding sphere touches the part of the light's volume drawn into:
// `low`..`high` across (clip space) and nearer than its far side.
bool InsideLight(const glm::mat4& lightViewProjection, const MeshDraw& draw, glm::vec2 low, glm::vec2 high) {
    const MeshBounds& b = draw.mesh->Bounds();
    const glm::vec4 centre = lightViewProjection * draw.model * glm::vec4(b.centre, 1);
    // An orthographic volume: clip space is the world scaled per axis.
    const float reach =
        b.radius * MaxScale(draw.model) * std::max(lightViewProjection[0][0], lightViewProjection[1][1]);
    return centre.x >= low.x - reach && centre.x <= high.x + reach && centre.y >= low.y - reach &&
           centre.y <= high.y + reach && centre.z <= 1 + reach;
}

// The view's volume: its four corners on the near plane and on the far plane, in the world, and
// the two planes' distances. Unprojected once per view; the shadow frame's corners and the
// corners of what the view shows both come from it.
struct ViewVolumeEdges {
    std::array<glm::vec3, 4> nearCorners;
    std::array<glm::vec3, 4> farCorners;
    float nearPlane = 0;
    float farPlane = 0;
};

ViewVolumeEdges EdgesOf(const SceneView& view) {
    ViewVolumeEdges edges;
    // The view's planes, from its perspective projection: z' = (a z + b) / z.
    const float a = view.projection[2][2], b = view.projection[3][2];
    edges.nearPlane = -b / (a + 1.0f);
    edges.farPlane = -b / (a - 1.0f);
    const glm::mat4 toWorld = glm::inverse(view.projection * view.view);
    int count = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = toWorld * glm::vec4(x, y, -1, 1), f = toWorld * glm::vec4(x, y, 1, 1);
            edges.nearCorners[count] = glm::vec3(n) / n.w;
            edges.farCorners[count++] = glm::vec3(f) / f.w;
        }
    }
    return edges;
}

// The eight corners of the view's volume from its near plane out to `distance` (at most its far
// plane).
std::array<glm::vec3, 8> ViewCorners(const ViewVolumeEdges& edges, float distance) {
    const float reach = std::clamp(
        (std::min(distance, edges.farPlane) - edges.nearPlane) / (edges.farPlane - edges.nearPlane), 0.0f,
        1.0f);
    std::array<glm::vec3, 8> corners;
    for (size_t i = 0; i < 4; ++i) {
        corners[2 * i] = edges.nearCorners[i];
        corners[2 * i + 1] = edges.nearCorners[i] + (edges.farCorners[i] - edges.nearCorners[i]) * reach;
    }
    return corners;
}

// The map's texels that lookups from within `corners` can read: their box seen from the light,
// widened by the normal offset (two texels), the filter's reach (one) and a texel of rounding.
glm::ivec4 TexelsCovering(const std::array<glm::vec3, 8>& corners, const glm::mat4& lightViewProjection,
                          int resolution) {
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const glm::vec3& c : corners) {
        const glm::vec2 p(lightViewProjection * glm::vec4(c, 1));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    constexpr float kMargin = 4.0f;
    const float half = float(resolution) * 0.5f;
    const auto texel = [&](float clip, float margin) {
        return int(std::clamp(std::floor((clip + 1.0f) * half + margin), 0.0f, float(resolution)));
    };
    const int x0 = texel(low.x, -kMargin), y0 = texel(low.y, -kMargin);
    const int x1 = std::max(x0, texel(high.x, kMargin + 1.0f)),
              y1 = std::max(y0, texel(high.y, kMargin + 1.0f));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool ShadowReachesView(const ShadowFrame& frame, const MeshDraw& draw) {
    // Whatever a caster's sphere holds darkens only what lies down the light from it: the sphere
    // swept along the light, to the far side of the map's volume, is a capsule. A capsule wholly
    // outside one plane of the view's volume holds nothing the view sees.
    const MeshBounds& b = draw.mesh->Bounds();
    const glm::vec3 start = glm::vec3(draw.model * glm::vec4(b.centre, 1));
    // A lookup is made a little off its surface and blends the texels about it: a margin of both.
    const float radius = b.radius * MaxScale(draw.model) + 4.0f * frame.texelSize;
    const float past = std::max(0.0f, frame.radius - glm::dot(start - frame.centre, frame.lightDirection));
    const glm::vec3 end = start + frame.lightDirection * (past + radius);
    for (const glm::vec4& plane : frame.viewPlanes) {
        if (SphereOutside(plane, start, radius) && SphereOutside(plane, end, radius)) return false;
    }
    return true;
}

ShadowFrame FitShadowFrame(const SceneView& view, glm::vec3 lightDirection, float distance, float seenTo,
                           int resolution) {
    const ViewVolumeEdges edges = EdgesOf(view);
    const std::array<glm::vec3, 8> corners = ViewCorners(edges, distance);
    ShadowFrame frame;
    for (const glm::vec3& c : corners) frame.centre += c / 8.0f;
    for (const glm::vec3& c : corners) frame.radius = std::max(frame.radius, glm::length(c - frame.centre));
    // Whole units: the size moves in steps, not with every rounding of the corners.
    frame.radius = std::ceil(std::max(frame.radius, 1.0f));
    frame.texelSize = 2.0f * frame.radius / float(resolution);

    const glm::vec3 along = glm::normalize(lightDirection);
    const glm::vec3 up = std::abs(along.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 eye = frame.centre - along * (frame.radius + kCasterReach);
    const glm::mat4 lightView = glm::lookAtLH(eye, frame.centre, up);
    glm::mat4 projection = glm::orthoLH_NO(-frame.radius, frame.radius, -frame.radius, frame.radius, 0.0f,
                                           2.0f * frame.radius + kCasterReach);
    // Snap the world's origin to a texel corner: the map then slides by whole texels.
    const glm::vec4 origin = projection * lightView * glm::vec4(0, 0, 0, 1);
    const glm::vec2 texels = glm::vec2(origin) * (float(resolution) * 0.5f);
    const glm::vec2 shift = (glm::round(texels) - texels) * (2.0f / float(resolution));
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    frame.lightViewProjection = projection * lightView;
    frame.lightDirection = along;
    frame.viewPlanes = ViewPlanes(view.projection * view.view);
    frame.seenTexels = TexelsCovering(ViewCorners(edges, seenTo), frame.lightViewProjection, resolution);
    return frame;
}

ShadowMap::~ShadowMap() {
    if (_framebuffer) gl::DeleteFramebuffers(1, &_framebuffer);
    if (_texture) gl::DeleteTextures(1, &_texture);
}

void ShadowMap::Abandon() {
    _depth.Abandon();
    _framebuffer = _texture = 0;
}

bool ShadowMap::Build(bool es, std::string& error) {
    if (!_depth.Build("shadow", shaders::shadowVertex, shaders::shadowFragment, es, error)) return false;
    _model = _depth.Uniform("u_model");
    _lightViewProjection = _depth.Uniform("u_lightViewProjection");
    _morphWeight = _depth.Uniform("u_morphWeight");

    gl::GenTextures(1, &_texture);
    gl::BindTexture(GL_TEXTURE_2D, _texture);
    // Floats: at least the precision of 24-bit depth over the whole range, and what a software
    // rasteriser reads and writes without converting.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, kResolution, kResolution, 0, GL_DEPTH_COMPONENT,
                   GL_FLOAT, nullptr);
    // Compared in the sampler, filtered: four texels blended, a soft edge for one fetch.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    gl::GenFramebuffers(1, &_framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    const GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map's framebuffer is not complete";
        return false;
    }
    // A map never drawn into reads as "nothing in the way".
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::Viewport(0, 0, kResolution, kResolution);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

int ShadowMap::Draw(const ShadowFrame& frame, const DrawList& list, GpuCache& cache, bool leaveOutUnseen,
                    long& texels) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::Viewport(0, 0, kResolution, kResolution);
    const glm::ivec4 seen = leaveOutUnseen ? frame.seenTexels : glm::ivec4(0, 0, kResolution, kResolution);
    const glm::vec2 low = glm::vec2(seen.x, seen.y) * (2.0f / kResolution) - 1.0f;
    const glm::vec2 high = glm::vec2(seen.x + seen.z, seen.y + seen.w) * (2.0f / kResolution) - 1.0f;
    gl::Disable(GL_BLEND);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    // The whole map is cleared: a clipped clear is drawn as a rectangle by a software rasteriser,
    // costing more than the whole clear.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    texels = long(std::max(seen.z, 0)) * long(std::max(seen.w, 0));
    if (texels == 0) return 0;
    // Only the seen texels are drawn into; the others read as nothing in the way, and no lookup
    // of this view reads them.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(seen.x, seen.y, seen.z, seen.w);
    // The sides facing away from the light go into the map: a lit surface is then never
    // compared against itself, so it cannot shadow itself in stripes.
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_FRONT);
    gl::FrontFace(GL_CW);
    gl::UseProgram(_depth.Handle());
    gl::UniformMatrix4fv(_lightViewProjection, 1, GL_FALSE, glm::value_ptr(frame.lightViewProjection));
    GLuint boundArray = 0;
    int drawn = 0;
    for (const MeshDraw& draw : list.meshes) {
        if (!draw.mesh || !draw.material || draw.material->transparent || !draw.material->castShadows ||
            !IsFinite(draw.model)) {
            continue;
        }
        if (!InsideLight(frame.lightViewProjection, draw, low, high)) continue;
        if (leaveOutUnseen && !ShadowReachesView(frame, draw)) continue;
        const uint64_t touched = cache.BindingsTouched();
        const GpuCache::MeshBuffers& buffers = cache.Buffers(*draw.mesh);
        if (touched != cache.BindingsTouched()) boundArray = 0;  // a fresh copy was just made
        if (buffers.indexCount == 0) continue;
        gl::UniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(draw.model));
        gl::Uniform1f(_morphWeight, std::clamp(draw.morphWeight, 0.0f, 1.0f));
        if (buffers.vertexArray != boundArray) gl::BindVertexArray(buffers.vertexArray);
        boundArray = buffers.vertexArray;
        gl::DrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawn;
    }
    gl::BindVertexArray(0);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_SCISSOR_TEST);
    return drawn;
}

}  // namespace engine
