#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/PipelineWarmUp.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Systems.h"

namespace engine {

class Camera;
class Component;
class Screen;
class SceneObject;
class Window;
class World;

// Draws a world: finds its cameras, light, render settings, mesh renderers, particle systems and
// canvases each frame, draws every camera's view and then the 2D layer, and shows the frame in
// the window. Plugged into the frame loop as its renderer (World::AddSystem).
class SceneRenderer final : public WorldSystem, public FrameRenderer {
public:
    // Screenshots are drawn with this many samples a pixel whatever the frames use: a picture
    // is looked at closely, and one frame's cost does not matter.
    static constexpr int kScreenshotSamples = 4;

    // window and screen may be null (offscreen only); the context must be current. `samples` as
    // Renderer::Create: by default 4 on graphics hardware, 1 under a software rasteriser.
    static std::unique_ptr<SceneRenderer> Create(World& world, Window* window, Screen* screen,
                                                 std::string& error,
                                                 int samples = Renderer::kAutomaticSamples);

    // Draws, shows the frame in the window and presents it (with the screen's frame pacing).
    void RenderFrame(float interpolation) override;
    // Draws the world's frame at `size` without showing it; ReadFrame() then has it.
    void DrawWorld(glm::ivec2 size, float interpolation = 1.0f) { Draw(size, interpolation, {0, 0}); }
    // The last frame drawn. One that went straight into the window (and has been presented since)
    // is drawn again offscreen from the same state to be read.
    Image ReadFrame();
    // Draws the current state at the render size, smoothed with kScreenshotSamples, and writes
    // it as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // While a cover hides the frames (the splash), the next frames each get the driver to build
    // one more kind of draw, so that the scene shown after the cover does not pay for them.
    void WarmPipeline() { _warmUp.Start(); }
    const PipelineWarmUp& WarmUp() const { return _warmUp; }

    Renderer& GetRenderer() { return *_renderer; }
    glm::ivec2 RenderSize() const;

private:
    SceneRenderer(World& world, Window* window, Screen* screen, std::unique_ptr<Renderer> renderer);
    void Draw(glm::ivec2 size, float interpolation, glm::ivec2 windowSize, bool shownFrame = false);
    void Collect(SceneObject& object, const glm::mat4& parent, bool parentMoved, float interpolation);
    // What the component is to the drawing (Role bits), found once for each type of component:
    // a chain of casts on every component of every object, every frame, cost more than the rest
    // of the gathering.
    enum Role : uint8_t {
        kMeshRole = 1,
        kParticlesRole = 2,
        kCameraRole = 4,
        kLightRole = 8,
        kSettingsRole = 16,
        kOverlayRole = 32,
        kCanvasRole = 64,
        kPoseRole = 128,
    };
    uint8_t RoleOf(const Component& component);
    void DrawCamera(const Camera& camera, const glm::mat4& cameraToWorld, float aspect);

    World& _world;
    Window* _window;
    Screen* _screen;
    std::unique_ptr<Renderer> _renderer;
    glm::ivec2 _lastDrawable{0, 0};
    float _lastInterpolation = 1.0f;

    // Gathered per frame.
    struct Item {
        int layer;
        MeshDraw draw;
    };
    struct ParticleItem {
        int layer;
        const class ParticleSystem* system;
    };
    struct CanvasItem {
        int layer;
        size_t batch;
        glm::mat4 canvasToWorld;
    };
    struct CameraItem {
        const Camera* camera;
        glm::mat4 cameraToWorld;
    };
    std::vector<Item> _items;
    std::vector<ParticleItem> _particles;
    std::vector<CanvasItem> _canvases;
    std::vector<CameraItem> _cameras;
    std::vector<std::pair<int, class OverlayDrawer*>> _overlays;
    std::vector<std::unique_ptr<QuadBatch>> _canvasBatches;
    size_t _canvasBatchesUsed = 0;
    QuadBatch _overlay;
    DrawList _list;
    LightSettings _light;
    FogSettings _fog;
    ShadowSettings _shadows;
    bool _warnedNonFinitePose = false;
    std::unordered_map<const std::type_info*, uint8_t> _roles;
    const std::type_info* _lastType = nullptr;
    uint8_t _lastRole = 0;
    PipelineWarmUp _warmUp;
};

// Renders one frame of `world` offscreen at `size` (with kScreenshotSamples) and writes it as a
// PNG: for headless runs that end with a screenshot. Opens a hidden window for its graphics
// context (SDL's offscreen driver when there is no display), and puts the caller's back after.
bool RenderWorldToPng(World& world, glm::ivec2 size, const std::string& path, std::string& error);

}  // namespace engine
