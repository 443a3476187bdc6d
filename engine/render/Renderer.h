#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/GpuCache.h"
#include "engine/render/ImageFile.h"
#include "engine/render/OverlayCover.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"

namespace engine {

class QuadBatch;

struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int meshesSkipped = 0;  // poses that are not numbers (NaN or infinite)
    int shadowPasses = 0;
    int shadowCasters = 0;  // meshes drawn into the shadow map
    long shadowTexels = 0;  // texels of the shadow map open to its casters (the part its view can read)
    int rowsCovered = 0;    // rows of the frame the 3D pass leaves to the 2D layer's opaque bands
    int particleQuads = 0;
    int overlayQuads = 0;
    int stateChanges = 0;  // programs, vertex arrays and textures bound (a bind of what is bound is not made)
    int meshUniforms = 0;  // per-mesh uniform values set (one that has not changed is not set again)
    int uploads = 0;       // buffer and texture stores filled
    long uploadBytes = 0;
};

// Draws frames at the render size: one or more camera views of a draw list, then the 2D layer;
// the finished frame is shown in the window or read back for a screenshot. Frames go into an
// offscreen target, or straight into the window when it is the frame's size (RenderTarget). Needs the
// window's OpenGL context current for its whole life; destroyed while another context is current, it deletes
// nothing (the names would be that context's). Main thread only.
class Renderer {
public:
    // Null with the reason when the shaders do not build. `samples` > 1 smooths edges (MSAA);
    // kAutomaticSamples takes 4 on graphics hardware and 1 under a software rasteriser, where
    // four samples cost as much again as the whole frame.
    static constexpr int kAutomaticSamples = 0;
    static std::unique_ptr<Renderer> Create(std::string& error, int samples = 1);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame of `size` pixels; `windowSize`, the drawable of the window the frame is for
    // (zero when none), lets a frame of exactly that size be drawn straight into it.
    bool BeginFrame(glm::ivec2 size, glm::ivec2 windowSize = {0, 0});
    // One camera's view: clears as the view says, then opaque meshes nearest first, then
    // transparent meshes, world canvases and particles farthest first.
    void DrawScene(const SceneView& view, const DrawList& list);
    // Rows at the frame's top and bottom edges that the 2D layer drawn after will paint over
    // opaquely (OpaqueBands): the views drawn until it is set again leave them out (but clear
    // them). Set back to none by BeginFrame.
    void SetCoveredRows(CoveredRows rows);
    // Clears the frame to a colour (frames with no camera).
    void ClearFrame(Color color);
    // A 2D batch over what is drawn so far, in pixels of the frame.
    void DrawOverlay(const QuadBatch& batch);
    // Resolves the frame and drops GPU copies that went unused.
    void EndFrame();

    // The finished frame; one drawn into the window can be read only before it is presented.
    Image ReadFrame() const { return _target.Read(); }
    bool FrameInWindow() const { return _target.InWindow(); }
    // Blocks until the GPU (or the software rasteriser) has finished every command so far.
    void WaitForGpu() const;
    void ShowIn(glm::ivec2 windowSize) const { _target.ShowIn(windowSize); }
    glm::ivec2 FrameSize() const { return _target.Size(); }
    // Samples per pixel of the frames from the next BeginFrame on (the driver's most at most).
    void SetSamples(int samples) { _target.SetSamples(samples); }
    int Samples() const { return _target.Samples(); }
    const RenderStats& Stats() const { return _stats; }
    // Casters whose shadow cannot reach the view are left out of the shadow map, and only the
    // map's texels the view can read are drawn into; false draws every caster into the whole
    // map, to show that no pixel changes.
    void SetLeaveOutUnseenCasters(bool leaveOut) { _leaveOutUnseenCasters = leaveOut; }
    GpuCache& Cache() { return *_cache; }

private:
    explicit Renderer(int samples) : _target(samples) {}
    void DrawShadows(const SceneView& view, const DrawList& list);
    bool Build(std::string& error);
    void DrawMesh(const MeshDraw& draw);
    void DrawQuadRuns(const QuadBatch& batch, const glm::mat4& model, const glm::mat4& viewProjection,
                      const SceneView* view, bool flipScissor);
    void UploadSpriteVertices(const void* data, size_t bytes);
    void EnsureQuadIndices(int quads);
    void SetSpriteFog(const SceneView* view);
    // Clips what follows to the rows the 2D layer leaves visible (`scene`), or not at all.
    void ClipToVisibleRows(bool scene);

    void* _context = nullptr;  // the one its GPU objects live in
    RenderTarget _target;
    std::unique_ptr<GpuCache> _cache;
    struct LitUniforms {
        int model, viewProjection, normalMatrix, morphWeight, uvScale, uvOffset, color, texture, unlit,
            toLight, lightColor, ambient, cameraPosition, fogColor, fogRamp, shadowMatrix, shadowNormalOffset,
            shadowMap, shadowStrength, rimColor;
    };
    // Not a number to start with: unequal to anything, so the first mesh sets them all.
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    // A program's per-mesh values as last set: uniforms belong to the program, so they hold
    // until set again.
    struct MeshUniforms {
        glm::mat3 normalMatrix{kUnset};
        float morphWeight = kUnset, unlit = kUnset;
        Color color{kUnset, kUnset, kUnset, kUnset};
        glm::vec2 uvScale{kUnset}, uvOffset{kUnset};
    };
    // The lit shader comes in two: with a texture lookup and without. A software rasteriser
    // runs both sides of a branch, so one program that skipped the lookup by a uniform would
    // still pay for it on every pixel of the untextured meshes, which is nearly all of them.
    struct LitProgram {
        ShaderProgram program;
        LitUniforms u{};
        MeshUniforms last;
        uint64_t viewSet = 0;  // the _viewSerial whose values it holds
        bool failed = false;   // could not be built (said once)
    };
    LitProgram _lit;
    LitProgram _litTextured;  // built when the first textured mesh is drawn
    // The values every lit mesh of a view shares, set into a program when it is first used.
    struct LitView {
        glm::mat4 viewProjection{1.0f}, shadowMatrix{1.0f};
        glm::vec3 toLight{0, 1, 0}, lightColor{1}, ambient{0}, cameraPosition{0}, fogColor{0}, fogRamp{0},
            rimColor{0};
        float shadowNormalOffset = 0, shadowStrength = 0;
    } _litView;
    uint64_t _viewSerial = 0;
    bool BuildLit(LitProgram& lit, const char* name, const std::string& fragment, std::string& error);
    LitProgram& UseLit(bool textured);
    ShaderProgram _sprite;
    ShadowMap _shadowMap;
    struct SpriteUniforms {
        int model, viewProjection, cameraPosition, fog, texture, disc, fogColor;
    } _spriteU{};
    uint32_t _spriteArray = 0;
    uint32_t _spriteBuffer = 0;
    uint32_t _quadIndexBuffer = 0;
    int _quadIndexCapacity = 0;
    std::vector<ParticleVertex> _scratch;
    std::vector<std::pair<float, const MeshDraw*>> _opaque;
    std::vector<std::pair<float, const MeshDraw*>> _transparent;
    RenderStats _stats;
    bool _leaveOutUnseenCasters = true;
    CoveredRows _covered;
    // What is bound, so that binding it again is skipped; kUnknown after others may have bound.
    static constexpr uint32_t kUnknown = ~0u;
    struct Bound {
        uint32_t program = kUnknown, vertexArray = kUnknown, activeUnit = kUnknown;
        uint32_t textures[2] = {kUnknown, kUnknown};
    } _bound;
    uint64_t _cacheBindings = 0;  // the GpuCache's BindingsTouched() that _bound has seen
    void ForgetBindings() { _bound = Bound{}; }
    void SeeCacheBindings();
    // The binds a frame makes, counted in its stats.
    void UseProgram(unsigned program);
    void ActiveTexture(unsigned unit);   // 0 or 1
    void BindTexture(unsigned texture);  // a 2D texture on the active unit
    void BindVertexArray(unsigned array);
};

}  // namespace engine
