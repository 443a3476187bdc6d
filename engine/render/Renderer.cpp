/*
 * Turns draw lists and 2D batches into OpenGL calls, one frame at a time between BeginFrame and
 * EndFrame. A view goes through DrawScene: shadow map first, then the clear, culling and sorting,
 * opaque meshes, and last the blended ones, world canvases and particles; DrawOverlay then lays 2D
 * quads on top. The passes share _bound, a mirror of what the context has bound, and _litView, the
 * view's values, which UseLit copies into a shader program on its first use in that view. Binds
 * made without the mirror must be followed by ForgetBindings or noticed by SeeCacheBindings, or a
 * needed bind is skipped.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewVolume.h"

namespace engine {

// Three floats of position, two of texture coordinates and four of colour. Build gives the
// attributes the offsets 0, 3 and 5 floats, so padding or a new member would shift what the shader
// reads.
static_assert(sizeof(ParticleVertex) == 9 * sizeof(float), "sprite vertices are uploaded as they are");

namespace {

// Sphere against the six planes of the view volume.
bool Visible(const std::array<glm::vec4, 6>& viewPlanes, glm::vec3 centre, float radius) {
    // Being outside one plane is enough to reject. A sphere near a corner of the volume may lie
    // outside it and still pass all six tests, which costs a draw but loses no visible mesh.
    for (const glm::vec4& plane : viewPlanes) {
        if (SphereOutside(plane, centre, radius)) return false;
    }
    return true;
}

void SetColor3(int location, Color c) {
    gl::Uniform3f(location, c.r, c.g, c.b);
}

void SetVec3(int location, glm::vec3 v) {
    gl::Uniform3f(location, v.x, v.y, v.z);
}

}  // namespace

// The view matrix is the inverse of the camera's pose, and the pose's fourth column is its
// position. The projection is left-handed with depth from -1 to 1, the range DrawShadows also
// assumes for clip space. Fields not set here keep SceneView's defaults.
SceneView MakeSceneView(const glm::mat4& cameraToWorld, float verticalFovDegrees, float aspect,
                        float nearPlane, float farPlane) {
    SceneView view;
    view.view = glm::inverse(cameraToWorld);
    view.projection = glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearPlane, farPlane);
    view.cameraPosition = glm::vec3(cameraToWorld[3]);
    return view;
}

std::unique_ptr<Renderer> Renderer::Create(std::string& error, int samples) {
    // The constructor is private, so make_unique cannot reach it. When Build fails, the half-made
    // renderer is destroyed on return, and the destructor passes over names that are still zero.
    std::unique_ptr<Renderer> renderer(new Renderer(samples));
    if (!renderer->Build(error)) return nullptr;
    return renderer;
}

bool Renderer::Build(std::string& error) {
    // Kept so that the destructor can tell whether the current context is the one that owns these
    // objects.
    _context = gl::CurrentContext();
    if (!_context || !gl::Loaded()) {
        error = "no graphics context is current: open a window first";
        return false;
    }
    const bool es = gl::IsEs();
    if (!BuildLit(_lit, "lit", shaders::litFragment, error)) return false;
    if (!_sprite.Build("sprite", shaders::spriteVertex, shaders::spriteFragment, es, error)) return false;
    if (!_shadowMap.Build(es, error)) return false;
    // Settled here because telling a software rasteriser from hardware needs a loaded context, and
    // before the first frame makes any buffers.
    if (_target.Samples() == kAutomaticSamples) _target.SetSamples(gl::IsSoftware() ? 1 : 4);
    const auto& s = _sprite;
    // The values fill SpriteUniforms in the order its members are declared. All are ints, so a
    // swapped pair would compile and set the wrong uniforms; LitUniforms in BuildLit follows the
    // same rule.
    _spriteU = {s.Uniform("u_model"),   s.Uniform("u_viewProjection"), s.Uniform("u_cameraPosition"),
                s.Uniform("u_fog"),     s.Uniform("u_texture"),        s.Uniform("u_disc"),
                s.Uniform("u_fogColor")};
    _cache = std::make_unique<GpuCache>();

    gl::GenVertexArrays(1, &_spriteArray);
    // A vertex array remembers its index buffer and, for each attribute, the vertex buffer bound
    // when the pointer was set. It must therefore be bound before the index buffer, and the vertex
    // buffer before the pointers.
    BindVertexArray(_spriteArray);
    gl::GenBuffers(1, &_spriteBuffer);
    gl::BindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    gl::GenBuffers(1, &_quadIndexBuffer);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
    const GLsizei stride = sizeof(ParticleVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(5 * sizeof(float)));
    BindVertexArray(0);
    // Room for 1024 quads, 6144 indices, to start with; larger batches make it grow.
    EnsureQuadIndices(1024);
    return true;
}

bool Renderer::BuildLit(LitProgram& lit, const char* name, const std::string& fragment, std::string& error) {
    ShaderProgram& l = lit.program;
    if (!l.Build(name, shaders::litVertex, fragment, gl::IsEs(), error)) return false;
    lit.u = {l.Uniform("u_model"),
             l.Uniform("u_viewProjection"),
             l.Uniform("u_normalMatrix"),
             l.Uniform("u_morphWeight"),
             l.Uniform("u_uvScale"),
             l.Uniform("u_uvOffset"),
             l.Uniform("u_color"),
             l.Uniform("u_texture"),
             l.Uniform("u_unlit"),
             l.Uniform("u_toLight"),
             l.Uniform("u_lightColor"),
             l.Uniform("u_ambient"),
             l.Uniform("u_cameraPosition"),
             l.Uniform("u_fogColor"),
             l.Uniform("u_fogRamp"),
             l.Uniform("u_shadowMatrix"),
             l.Uniform("u_shadowNormalOffset"),
             l.Uniform("u_shadowMap"),
             l.Uniform("u_shadowStrength"),
             l.Uniform("u_rimColor")};
    // The samplers' units never change: the mesh's texture on 0, the shadow map on 1.
    UseProgram(l.Handle());
    gl::Uniform1i(lit.u.texture, 0);
    gl::Uniform1i(lit.u.shadowMap, 1);
    return true;
}

// Returns the program to draw with, in use and holding the current view's values. The textured one
// is built on first demand; if that fails, the flag stops a new attempt for each mesh and the
// plain program stands in.
Renderer::LitProgram& Renderer::UseLit(bool textured) {
    if (textured && !_litTextured.program.Handle() && !_litTextured.failed) {
        std::string error;
        if (!BuildLit(_litTextured, "lit textured",
                      std::string("#define TEXTURED 1\n") + shaders::litFragment, error)) {
            Log::Error("Textured meshes are drawn without their textures: " + error);
            _litTextured.failed = true;
        }
    }
    LitProgram& lit = textured && _litTextured.program.Handle() ? _litTextured : _lit;
    UseProgram(lit.program.Handle());
    // Each program notes the view it was last filled for. If view 3 has no textured mesh, the
    // textured program still holds view 2's values and is refilled when view 4 first uses it. The
    // serial is raised before any mesh is drawn, so the initial 0 counts as out of date.
    if (lit.viewSet != _viewSerial) {
        lit.viewSet = _viewSerial;
        const LitView& v = _litView;
        const LitUniforms& u = lit.u;
        gl::UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(v.viewProjection));
        gl::UniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(v.shadowMatrix));
        gl::Uniform1f(u.shadowNormalOffset, v.shadowNormalOffset);
        gl::Uniform1f(u.shadowStrength, v.shadowStrength);
        SetVec3(u.toLight, v.toLight);
        SetVec3(u.lightColor, v.lightColor);
        SetVec3(u.ambient, v.ambient);
        SetVec3(u.cameraPosition, v.cameraPosition);
        SetVec3(u.fogColor, v.fogColor);
        SetVec3(u.fogRamp, v.fogRamp);
        SetVec3(u.rimColor, v.rimColor);
    }
    return lit;
}

Renderer::~Renderer() {
    if (gl::CurrentContext() != _context) {
        // Deleting now would delete another context's objects of the same names; the objects
        // go with their own context.
        Log::Warning(
            "The renderer is destroyed while its graphics context is not current; its GPU objects are left "
            "to that context");
        // The members' destructors still run after the return below, so each owner has to forget
        // its names first.
        _target.Abandon();
        if (_cache) _cache->Abandon();
        _lit.program.Abandon();
        _litTextured.program.Abandon();
        _sprite.Abandon();
        _shadowMap.Abandon();
        return;
    }
    // These three names belong to the renderer itself; the other GPU objects are left to the
    // destructors of the members that hold them.
    if (_spriteArray) gl::DeleteVertexArrays(1, &_spriteArray);
    if (_spriteBuffer) gl::DeleteBuffers(1, &_spriteBuffer);
    if (_quadIndexBuffer) gl::DeleteBuffers(1, &_quadIndexBuffer);
}

// Grows to at least double, so a slowly rising count does not refill the buffer each time: 1025
// quads after 1024 make room for 2048. The indices do not depend on the vertices, so one buffer
// serves particles, canvases and the overlay.
void Renderer::EnsureQuadIndices(int quads) {
    if (quads <= _quadIndexCapacity) return;
    int capacity = std::max(_quadIndexCapacity * 2, quads);
    std::vector<uint32_t> indices;
    indices.reserve(size_t(capacity) * 6);
    for (uint32_t q = 0; q < uint32_t(capacity); ++q) {
        // Quad 1 starts at vertex 4 and gives the triangles 4, 5, 6 and 4, 6, 7, which share the
        // diagonal from its first to its third corner.
        const uint32_t b = q * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The index buffer target belongs to the bound vertex array; without this bind the data would
    // go into the index buffer of whichever mesh was drawn last.
    BindVertexArray(_spriteArray);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    _quadIndexCapacity = capacity;
}

bool Renderer::BeginFrame(glm::ivec2 size, glm::ivec2 windowSize) {
    _stats = {};
    _covered = {};
    // Other code may have drawn with the context between frames.
    ForgetBindings();
    // The size is raised to at least 1 by 1, so a window size of zero cannot equal it and such a
    // frame goes offscreen.
    return _target.BindForWindow(glm::max(size, glm::ivec2(1)), windowSize);
}

void Renderer::SetCoveredRows(CoveredRows rows) {
    _covered = rows;
    // The largest cover of the frame's views, not their sum.
    _stats.rowsCovered = std::max(_stats.rowsCovered, rows.top + rows.bottom);
}

void Renderer::ClipToVisibleRows(bool scene) {
    if (!scene || _covered == CoveredRows{}) {
        gl::Disable(GL_SCISSOR_TEST);
        return;
    }
    const glm::ivec2 size = _target.Size();
    // The frame's rows count from its bottom edge.
    gl::Enable(GL_SCISSOR_TEST);
    // With 720 rows, 40 covered at the top and 60 at the bottom, the box starts at row 60 and is
    // 620 high. Bands that overlap would give a negative height, which OpenGL rejects, hence the
    // floor of zero.
    gl::Scissor(0, _covered.bottom, size.x, std::max(0, size.y - _covered.top - _covered.bottom));
}

void Renderer::ClearFrame(Color color) {
    // A clear obeys both the scissor box and the depth mask, so either one left over from earlier
    // drawing would leave part of the frame uncleared.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(color.r, color.g, color.b, color.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The sun's depth for this view, drawn before the view itself; leaves the frame bound again.
void Renderer::DrawShadows(const SceneView& view, const DrawList& list) {
    // Nothing fully fogged needs a shadow.
    float distance = std::isfinite(view.shadows.distance) ? view.shadows.distance : ShadowSettings{}.distance;
    // A shadow distance of 200 with fog ending at 80 is cut to 80, which spends the map's texels
    // on a smaller area.
    if (view.fog.enabled && std::isfinite(view.fog.end)) {
        distance = std::min(distance, std::max(view.fog.end, view.fog.start));
    }
    // Past the fog's end every surface shows the fog's colour alone, whatever its shadow.
    float seenTo = view.fog.enabled ? std::max(view.fog.end, view.fog.start + 0.001f) : INFINITY;
    // Fog with an infinite or NaN end hides nothing for certain, so no limit is set.
    if (!std::isfinite(seenTo)) seenTo = INFINITY;
    const ShadowFrame frame =
        FitShadowFrame(view, view.light.direction, distance, seenTo, ShadowMap::kResolution);
    long texels = 0;
    _stats.shadowCasters += _shadowMap.Draw(frame, list, *_cache, _leaveOutUnseenCasters, texels);
    _stats.shadowTexels += texels;
    // The shadow pass binds its own objects without going through _bound, and draws into another
    // framebuffer. Both have to be put right before the view's clear.
    ForgetBindings();
    _target.Rebind();
    // From clip space (-1..1) to the map's texture space (0..1), depth included.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    // Applied from right to left: world to the light's clip space, then halved and shifted by a
    // half, so -1 becomes 0 and 1 becomes 1.
    _litView.shadowMatrix = toTexture * frame.lightViewProjection;
    // About two texels: enough that a lit surface clears its own depth at grazing light.
    _litView.shadowNormalOffset = 2.0f * frame.texelSize;
    ++_stats.shadowPasses;
}

void Renderer::DrawScene(const SceneView& view, const DrawList& list) {
    // The view must be finite before a shadow frame is fitted to it, so this is tested here as
    // well as after the clear. Without shadows the matrix of an earlier view stays in _litView,
    // and a strength of zero goes with it.
    const bool shadows = view.shadows.enabled && view.shadows.strength > 0 && view.light.intensity > 0 &&
                         !list.meshes.empty() && IsFinite(view.projection * view.view);
    if (shadows) DrawShadows(view, list);
    // Set here too, and not only in ClearFrame, because the depth-only clear needs the same state.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    if (view.clear == ClearMode::ColorAndDepth) {
        ClearFrame(view.clearColor);
    } else if (view.clear == ClearMode::DepthOnly) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProjection = view.projection * view.view;
    // A camera posed at NaN sees nothing; its clear is all the frame gets.
    if (!IsFinite(viewProjection) || !std::isfinite(glm::dot(view.cameraPosition, view.cameraPosition))) {
        return;
    }
    // Cleared whole (a clipped clear is a drawn rectangle under a software rasteriser), drawn
    // only where the 2D layer leaves the view to be seen.
    ClipToVisibleRows(true);

    // A mesh wholly past the fog's end shows as nothing but the fog's colour; where the view
    // clears to that very colour, leaving it out changes no pixel.
    const float fogEnd = std::max(view.fog.end, view.fog.start + 0.001f);
    // The colours must match exactly, and the view must clear colour: otherwise a fogged mesh
    // would stand out against the background or against an earlier view's picture, and leaving it
    // out would show.
    const bool fogHidesFarMeshes = view.fog.enabled && view.clear == ClearMode::ColorAndDepth &&
                                   std::isfinite(fogEnd) && view.fog.color.r == view.clearColor.r &&
                                   view.fog.color.g == view.clearColor.g &&
                                   view.fog.color.b == view.clearColor.b;
    const std::array<glm::vec4, 6> viewPlanes = ViewPlanes(viewProjection);
    // Nearest first for the opaque ones lets the depth test skip hidden pixels early.
    _opaque.clear();
    // Both lists are members so that their storage is reused from view to view. They point into
    // list.meshes and are good only during this call.
    _transparent.clear();
    for (const MeshDraw& draw : list.meshes) {
        if (!draw.mesh || !draw.material || draw.mesh->IndexCount() == 0) continue;
        // A NaN pose would draw nothing useful and would break the sorting below.
        if (!IsFinite(draw.model) || !std::isfinite(draw.morphWeight)) {
            ++_stats.meshesSkipped;
            continue;
        }
        const MeshBounds& b = draw.mesh->Bounds();
        const glm::vec3 centre = glm::vec3(draw.model * glm::vec4(b.centre, 1));
        const float radius = b.radius * MaxScale(draw.model);
        const float distance = glm::length(centre - view.cameraPosition);
        // The nearest point of the sphere decides. At distance 100 with radius 6 and fog ending at
        // 90, 94 is still past the end and the mesh is dropped; with radius 12 it is kept.
        if ((fogHidesFarMeshes && distance - radius > fogEnd) || !Visible(viewPlanes, centre, radius)) {
            ++_stats.meshesCulled;
            continue;
        }
        if (draw.material->transparent) {
            _transparent.push_back({distance, &draw});
        } else {
            _opaque.push_back({distance, &draw});
        }
    }
    std::sort(_opaque.begin(), _opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Blending mixes a mesh with what is already in the frame, so what lies behind must be there
    // first.
    std::sort(_transparent.begin(), _transparent.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    // Our axes are left-handed, so outward triangles appear clockwise on screen.
    gl::FrontFace(GL_CW);
    gl::Disable(GL_BLEND);

    // Marks both lit programs as out of date; it has to come before the first DrawMesh of the
    // view.
    ++_viewSerial;
    LitView& v = _litView;
    v.viewProjection = viewProjection;
    // The light's direction is the way its light travels; the shader gets the way back to it.
    v.toLight = -glm::normalize(view.light.direction);
    v.lightColor =
        glm::vec3(view.light.color.r, view.light.color.g, view.light.color.b) * view.light.intensity;
    v.ambient = {view.light.ambient.r, view.light.ambient.g, view.light.ambient.b};
    v.cameraPosition = view.cameraPosition;
    v.fogColor = {view.fog.color.r, view.fog.color.g, view.fog.color.b};
    // Worked out once here, so the fragments take one multiply and add, not a division.
    const float fogRange = fogEnd - view.fog.start;
    // Fog at a distance is distance times x plus y, and z switches it on. From 20 to 100, x is
    // 0.0125 and y is -0.25, so a distance of 60 gives 0.5.
    v.fogRamp = {1.0f / fogRange, -view.fog.start / fogRange, view.fog.enabled ? 1.0f : 0.0f};
    const Color rim = view.fog.enabled ? view.fog.color : view.clearColor;
    v.rimColor = {rim.r, rim.g, rim.b};
    v.shadowStrength = shadows ? std::clamp(view.shadows.strength, 0.0f, 1.0f) : 0.0f;
    // BuildLit tied the shadow sampler to unit 1. Unit 0 must be active again afterwards, because
    // DrawMesh binds its texture to the active unit.
    ActiveTexture(1);
    BindTexture(_shadowMap.Texture());
    ActiveTexture(0);
    for (const auto& [distance, draw] : _opaque) DrawMesh(*draw);

    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: half-transparent over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Opaque meshes still hide what is behind them, but blended surfaces write no depth and so
    // cannot cut holes in one another.
    gl::DepthMask(GL_FALSE);
    for (const auto& [distance, draw] : _transparent) DrawMesh(*draw);

    // Canvases and particles show from both sides. They are drawn in the order the list holds
    // them; no sorting happens here.
    gl::Disable(GL_CULL_FACE);
    for (const WorldCanvasDraw& canvas : list.canvases) {
        if (canvas.batch && !canvas.batch->Empty()) {
            DrawQuadRuns(*canvas.batch, canvas.canvasToWorld, viewProjection, &view, false);
        }
    }
    if (!list.particles.empty()) {
        // Four vertices make a quad. The model matrix below is the identity because the vertices
        // are already in world space.
        const int quads = int(list.particles.size() / 4);
        UseProgram(_sprite.Handle());
        gl::UniformMatrix4fv(_spriteU.model, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
        gl::UniformMatrix4fv(_spriteU.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        SetSpriteFog(&view);
        gl::Uniform1f(_spriteU.disc, 1.0f);
        gl::Uniform1i(_spriteU.texture, 0);
        BindTexture(_cache->WhiteTexture());
        EnsureQuadIndices(quads);
        BindVertexArray(_spriteArray);
        UploadSpriteVertices(list.particles.data(), list.particles.size() * sizeof(ParticleVertex));
        gl::DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
        ++_stats.drawCalls;
        _stats.particleQuads += quads;
    }
    // Depth writes and the full frame are given back for the next clear and the 2D layer. Blending
    // stays on until the next DrawScene turns it off.
    gl::DepthMask(GL_TRUE);
    ClipToVisibleRows(false);
}

void Renderer::DrawMesh(const MeshDraw& draw) {
    const Material& m = *draw.material;
    const GpuCache::MeshBuffers& buffers = _cache->Buffers(*draw.mesh);
    if (buffers.indexCount == 0) return;
    LitProgram& lit = UseLit(m.texture != nullptr);
    const LitUniforms& u = lit.u;
    MeshUniforms& last = lit.last;
    // Only what differs from the mesh drawn before: neighbours often share a material, a
    // rotation and a scale.
    const auto changed = [this](auto& was, const auto& now) {
        // True means the caller must set the uniform at once: the new value is already recorded,
        // so a skipped call would leave the record and the program apart. The record belongs to
        // the program UseLit put in use.
        if (was == now) return false;
        was = now;
        ++_stats.meshUniforms;
        return true;
    };
    gl::UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(draw.model));
    ++_stats.meshUniforms;
    // The inverse transpose keeps normals upright under uneven scale: stretching x by 2 scales a
    // normal's x by 0.5. Meshes that differ only in position share this matrix, so it is not set
    // again.
    if (changed(last.normalMatrix, glm::inverseTranspose(glm::mat3(draw.model)))) {
        gl::UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(last.normalMatrix));
    }
    if (changed(last.morphWeight, std::clamp(draw.morphWeight, 0.0f, 1.0f))) {
        gl::Uniform1f(u.morphWeight, last.morphWeight);
    }
    if (changed(last.color, m.color)) gl::Uniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (changed(last.unlit, m.unlit ? 1.0f : 0.0f)) gl::Uniform1f(u.unlit, last.unlit);
    if (changed(last.uvScale, m.textureScale)) gl::Uniform2f(u.uvScale, m.textureScale.x, m.textureScale.y);
    if (changed(last.uvOffset, m.textureOffset))
        gl::Uniform2f(u.uvOffset, m.textureOffset.x, m.textureOffset.y);
    // The cache is asked for the name before BindTexture runs, so a texture it has to upload now
    // is noticed there and the mirror is corrected.
    BindTexture(m.texture ? _cache->TextureName(*m.texture) : _cache->WhiteTexture());
    BindVertexArray(buffers.vertexArray);
    gl::DrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
    ++_stats.drawCalls;
    ++_stats.meshesDrawn;
}

void Renderer::SetSpriteFog(const SceneView* view) {
    if (view) {
        gl::Uniform3f(_spriteU.cameraPosition, view->cameraPosition.x, view->cameraPosition.y,
                      view->cameraPosition.z);
        // The sprite shader gets start, end and switch, not the ready-made ramp of the lit one.
        // Without a view the fog is off, and 0 to 1 stands as a range that is not empty.
        gl::Uniform3f(_spriteU.fog, view->fog.start, std::max(view->fog.end, view->fog.start + 0.001f),
                      view->fog.enabled ? 1.0f : 0.0f);
        SetColor3(_spriteU.fogColor, view->fog.color);
    } else {
        gl::Uniform3f(_spriteU.cameraPosition, 0, 0, 0);
        gl::Uniform3f(_spriteU.fog, 0, 1, 0);
        gl::Uniform3f(_spriteU.fogColor, 0, 0, 0);
    }
}

void Renderer::UploadSpriteVertices(const void* data, size_t bytes) {
    ++_stats.uploads;
    _stats.uploadBytes += static_cast<long>(bytes);
    // The buffer keeps its name when its store is replaced, so the attribute pointers set in Build
    // stay valid.
    gl::BindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    // A fresh store each time, so the driver need not wait for the previous draw.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
}

void Renderer::DrawQuadRuns(const QuadBatch& batch, const glm::mat4& model, const glm::mat4& viewProjection,
                            const SceneView* view, bool flipScissor) {
    const std::vector<QuadVertex>& source = batch.Vertices();
    _scratch.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        // Flat quads get a depth of 0 so that canvases and the 2D layer share the particles'
        // vertex layout and program.
        _scratch[i] = {glm::vec3(source[i].position, 0.0f), source[i].uv, source[i].color};
    }
    UseProgram(_sprite.Handle());
    gl::UniformMatrix4fv(_spriteU.model, 1, GL_FALSE, glm::value_ptr(model));
    gl::UniformMatrix4fv(_spriteU.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetSpriteFog(view);
    gl::Uniform1f(_spriteU.disc, 0.0f);
    gl::Uniform1i(_spriteU.texture, 0);
    ActiveTexture(0);
    EnsureQuadIndices(batch.QuadCount());
    BindVertexArray(_spriteArray);
    UploadSpriteVertices(_scratch.data(), _scratch.size() * sizeof(ParticleVertex));
    const int height = _target.Size().y;
    for (const QuadRun& run : batch.Runs()) {
        if (run.quadCount == 0) continue;
        // A run's own rectangle is in pixels of the frame, so it is applied for the 2D layer and
        // passed over for a canvas standing in the world.
        if (run.scissor && flipScissor) {
            const PixelRect& r = *run.scissor;
            gl::Enable(GL_SCISSOR_TEST);
            // Rectangles count down from the top, the scissor box up from the bottom: in a frame
            // 720 high, a rectangle at y 100 with height 50 starts at 570.
            gl::Scissor(int(r.x), int(float(height) - (r.y + r.height)), std::max(0, int(r.width)),
                        std::max(0, int(r.height)));
        } else {
            // A world canvas is a part of the view; the 2D layer is not clipped.
            ClipToVisibleRows(view != nullptr);
        }
        BindTexture(run.texture ? _cache->TextureName(*run.texture) : _cache->WhiteTexture());
        // The offset is in bytes: a run from quad 10 starts at 10 * 6 * 4 = 240. All runs share
        // the one upload made above.
        gl::DrawElements(GL_TRIANGLES, run.quadCount * 6, GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(size_t(run.firstQuad) * 6 * sizeof(uint32_t)));
        ++_stats.drawCalls;
    }
    // The last run may have left its own rectangle set, which would clip whatever is drawn next.
    ClipToVisibleRows(view != nullptr);
}

void Renderer::DrawOverlay(const QuadBatch& batch) {
    if (batch.Empty()) return;
    const glm::ivec2 size = _target.Size();
    // Pixels from the top-left corner onto the frame.
    const glm::mat4 pixelsToClip = glm::ortho(0.0f, float(size.x), float(size.y), 0.0f, -1.0f, 1.0f);
    // The layer lies over the views whatever depth they left, and its quads show whichever way
    // they wind. DrawScene sets the depth test and culling again for itself.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawQuadRuns(batch, glm::mat4(1.0f), pixelsToClip, nullptr, true);
    gl::DepthMask(GL_TRUE);
    _stats.overlayQuads += batch.QuadCount();
}

void Renderer::WaitForGpu() const {
    gl::Finish();
}

void Renderer::SeeCacheBindings() {
    // Making or filling a GPU copy binds its vertex array or texture behind our back.
    if (_cache && _cache->BindingsTouched() != _cacheBindings) {
        _cacheBindings = _cache->BindingsTouched();
        _bound.vertexArray = kUnknown;
        _bound.textures[0] = _bound.textures[1] = kUnknown;
    }
}

void Renderer::UseProgram(GLuint program) {
    if (_bound.program == program) return;
    _bound.program = program;
    ++_stats.stateChanges;
    gl::UseProgram(program);
}

void Renderer::ActiveTexture(GLuint unit) {
    if (_bound.activeUnit == unit) return;
    _bound.activeUnit = unit;
    gl::ActiveTexture(GL_TEXTURE0 + unit);
}

void Renderer::BindTexture(GLuint texture) {
    SeeCacheBindings();
    // After ForgetBindings the active unit is unknown and its value lies beyond the two slots, so
    // the texture is bound without being recorded.
    uint32_t* bound = _bound.activeUnit < 2 ? &_bound.textures[_bound.activeUnit] : nullptr;
    if (bound && *bound == texture) return;
    if (bound) *bound = texture;
    ++_stats.stateChanges;
    gl::BindTexture(GL_TEXTURE_2D, texture);
}

void Renderer::BindVertexArray(GLuint array) {
    SeeCacheBindings();
    if (_bound.vertexArray == array) return;
    _bound.vertexArray = array;
    ++_stats.stateChanges;
    gl::BindVertexArray(array);
}

void Renderer::EndFrame() {
    _target.Resolve();
    // Taken before the cache closes its frame, so they count towards the frame just drawn; the
    // totals can be read until the next BeginFrame.
    _stats.uploads += _cache->Uploads();
    _stats.uploadBytes += _cache->UploadBytes();
    _cache->EndFrame();
}

}  // namespace engine
