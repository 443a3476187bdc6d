/*
 * Turns a world into a frame in two steps. One walk over the object tree fills per-frame lists of
 * meshes, particles, canvases, cameras and overlays, together with the light, fog and shadow
 * settings; then each camera in turn filters those lists by layer into a draw list for the
 * renderer. Draw() is the single path behind shown frames, offscreen frames and screenshots, and
 * it empties the lists first because they hold raw pointers into the world. The interpolation last
 * used is remembered, so that a frame that went straight into the window can be drawn again for
 * reading.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayCover.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/World.h"

namespace engine {

std::unique_ptr<SceneRenderer> SceneRenderer::Create(World& world, Window* window, Screen* screen,
                                                     std::string& error, int samples) {
    std::unique_ptr<Renderer> renderer = Renderer::Create(error, samples);
    if (!renderer) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(world, window, screen, std::move(renderer)));
}

SceneRenderer::SceneRenderer(World& world, Window* window, Screen* screen, std::unique_ptr<Renderer> renderer)
    : _world(world), _window(window), _screen(screen), _renderer(std::move(renderer)) {}

glm::ivec2 SceneRenderer::RenderSize() const {
    if (_screen) return _screen->Size();
    if (_window) return _window->DrawableSize();
    // With neither a screen nor a window there is nothing to measure, so SaveScreenshot() falls
    // back on this fixed size.
    return {450, 975};
}

void SceneRenderer::RenderFrame(float interpolation) {
    if (_window && _screen) {
        const glm::ivec2 drawable = _window->DrawableSize();
        // The screen is told of a new drawable size before RenderSize() asks it for the size of
        // this frame. _lastDrawable starts at 0x0, so the first frame with a non-empty drawable
        // counts as a resize too.
        if (drawable != _lastDrawable) {
            _lastDrawable = drawable;
            _screen->OnWindowResized();
        }
    }
    Draw(RenderSize(), interpolation, _window ? _window->DrawableSize() : glm::ivec2(0, 0), true);
    if (_window) _renderer->ShowIn(_window->DrawableSize());
    if (_screen) {
        // The screen presents in place of the window, not in addition to it, so a frame is
        // presented once.
        _screen->Present();
    } else if (_window) {
        _window->Present();
    }
}

uint8_t SceneRenderer::RoleOf(const Component& component) {
    // One entry per type of component met: its type's record is a fixed address.
    const std::type_info* type = &typeid(component);
    // Neighbouring components are often of one type, and Collect() asks about the same component
    // in both of its loops; this shortcut saves the map lookup then.
    if (type == _lastType) return _lastRole;
    // The 0 is a placeholder until the casts below have run. A type that matches none of them
    // keeps it, so it is not tried again in later frames.
    auto [found, added] = _roles.try_emplace(type, uint8_t(0));
    if (added) {
        const Component* c = &component;
        uint8_t role = 0;
        // The first of these five the component is; it draws as that alone.
        if (dynamic_cast<const MeshRenderer*>(c)) {
            role = kMeshRole;
        } else if (dynamic_cast<const ParticleSystem*>(c)) {
            role = kParticlesRole;
        } else if (dynamic_cast<const Camera*>(c)) {
            role = kCameraRole;
        } else if (dynamic_cast<const DirectionalLight*>(c)) {
            role = kLightRole;
        } else if (dynamic_cast<const RenderSettings*>(c)) {
            role = kSettingsRole;
        }
        // These three are added to the role found above rather than chosen instead of it: a mesh
        // renderer that is also an overlay drawer gets 1 | 32 = 33.
        if (dynamic_cast<const OverlayDrawer*>(c)) role |= kOverlayRole;
        if (dynamic_cast<const WorldCanvasDrawer*>(c)) role |= kCanvasRole;
        if (dynamic_cast<const RenderPoseSource*>(c)) role |= kPoseRole;
        found->second = role;
    }
    _lastType = type;
    _lastRole = found->second;
    return _lastRole;
}

// Gathers the object and then its children, depth first, so an early return drops the whole
// subtree. `moved` is handed down as parentMoved: once one object follows a drawn pose, its
// descendants are composed from that matrix, as their cached ones do not know of it.
void SceneRenderer::Collect(SceneObject& object, const glm::mat4& parent, bool parentMoved,
                            float interpolation) {
    if (!object.IsActiveInHierarchy() || object.IsDestroying()) return;
    // Objects under an interpolated body follow its drawn pose; the rest use their cached world matrix.
    glm::mat4 world;
    bool moved = parentMoved;
    glm::vec3 position;
    glm::quat rotation;
    const RenderPoseSource* pose = nullptr;
    // The first pose source found is the one asked. If it has no pose to give, the object is
    // placed like one without a source.
    for (const auto& owned : object.Components()) {
        if (RoleOf(*owned) & kPoseRole) {
            pose = dynamic_cast<const RenderPoseSource*>(owned.get());
            break;
        }
    }
    if (pose && pose->RenderPose(interpolation, position, rotation)) {
        // The pose is in world space, so the parent's matrix is left out. It carries no scale,
        // which is why that comes from the transform.
        world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                glm::scale(glm::mat4(1.0f), object.GetTransform().LossyScale());
        moved = true;
    } else if (parentMoved) {
        const Transform& t = object.GetTransform();
        world = parent * glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    } else {
        world = object.GetTransform().LocalToWorld();
    }

    if (!IsFinite(world)) {
        // Nothing under a NaN pose can be drawn; say so once rather than every frame.
        if (!_warnedNonFinitePose) {
            Log::Warning("Not drawing " + object.Path() + " and what is under it: its pose is not a number");
            _warnedNonFinitePose = true;
        }
        return;
    }

    const int layer = object.Layer();
    for (const auto& owned : object.Components()) {
        Component* component = owned.get();
        const uint8_t role = RoleOf(*component);
        if (role == 0 || !component->IsActiveAndEnabled()) continue;
        // The role says which type the component is: the casts below cannot fail.
        if (role & kMeshRole) {
            auto* mesh = static_cast<MeshRenderer*>(component);
            // A mesh renderer still lacking its mesh or material is passed over, so each item has
            // both pointers set.
            if (mesh->GetMesh() && mesh->SharedMaterial()) {
                _items.push_back(
                    {layer,
                     {mesh->GetMesh().get(), mesh->SharedMaterial().get(), world, mesh->MorphWeight()}});
            }
        } else if (role & kParticlesRole) {
            auto* particles = static_cast<ParticleSystem*>(component);
            if (particles->ParticleCount() > 0) _particles.push_back({layer, particles});
        } else if (role & kCameraRole) {
            // The matrix worked out above is stored with the camera, so a camera under an
            // interpolated body moves with the drawn pose.
            _cameras.push_back({static_cast<Camera*>(component), world});
        } else if (role & kLightRole) {
            auto* light = static_cast<DirectionalLight*>(component);
            // An object scaled to nothing has no forward axis: the light keeps the default one.
            const glm::vec3 forward(world[2]);
            const float length = glm::length(forward);
            if (length > 1e-6f) _light.direction = forward / length;
            // Set field by field, because ambient comes from the render settings, which may be met
            // before or after the light. With several lights, the last one met decides the colour
            // and intensity.
            _light.color = light->color;
            _light.intensity = light->intensity;
        } else if (role & kSettingsRole) {
            auto* settings = static_cast<RenderSettings*>(component);
            _light.ambient = settings->ambient;
            _fog = settings->fog;
            _shadows = settings->shadows;
        }
        if (role & kOverlayRole) {
            auto* overlay = dynamic_cast<OverlayDrawer*>(component);
            _overlays.push_back({overlay->OverlayOrder(), overlay});
        }
        if (role & kCanvasRole) {
            auto* canvas = dynamic_cast<WorldCanvasDrawer*>(component);
            // Batches are kept from frame to frame and one is added only when all are in use. The
            // count goes up only for a canvas that drew something, so an empty canvas leaves its
            // slot to the next, which clears it first.
            if (_canvasBatchesUsed == _canvasBatches.size())
                _canvasBatches.push_back(std::make_unique<QuadBatch>());
            QuadBatch& batch = *_canvasBatches[_canvasBatchesUsed];
            batch.Clear();
            glm::mat4 canvasToWorld(1.0f);
            if (canvas->DrawWorldCanvas(batch, canvasToWorld) && !batch.Empty()) {
                _canvases.push_back({layer, _canvasBatchesUsed, canvasToWorld});
                ++_canvasBatchesUsed;
            }
        }
    }
    for (const auto& child : object.Children()) Collect(*child, world, moved, interpolation);
}

// Runs once per camera. _list is refilled from the gathered lists each time, since cameras may see
// different layers, while light, fog and shadows are the same for all of them.
void SceneRenderer::DrawCamera(const Camera& camera, const glm::mat4& cameraToWorld, float aspect) {
    SceneView view = camera.ViewFor(cameraToWorld, aspect);
    view.light = _light;
    view.fog = _fog;
    view.shadows = _shadows;
    _list.Clear();
    for (const Item& item : _items) {
        if (camera.SeesLayer(item.layer)) _list.meshes.push_back(item.draw);
    }
    for (const CanvasItem& canvas : _canvases) {
        if (camera.SeesLayer(canvas.layer))
            _list.canvases.push_back({_canvasBatches[canvas.batch].get(), canvas.canvasToWorld});
    }
    // Camera-facing quads, built along the camera's own right and up axes.
    const glm::vec3 right = glm::normalize(glm::vec3(cameraToWorld[0]));
    // Both axes are normalised, so a scale on the camera's object does not change the size of the
    // particles.
    const glm::vec3 up = glm::normalize(glm::vec3(cameraToWorld[1]));
    for (const ParticleItem& item : _particles) {
        if (!camera.SeesLayer(item.layer)) continue;
        const ParticleSystem& system = *item.system;
        for (const Particle& p : system.Particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // The size goes linearly from its full value at birth to endSize times that at death.
            // With size 2, endSize 0.5 and t 0.5, half is 0.5 * 2 * 0.75 = 0.75, a quad 1.5 wide.
            const float half = 0.5f * p.size * (1.0f + (system.endSize - 1.0f) * t);
            Color color = p.color;
            color.a *= 1.0f + (system.endAlpha - 1.0f) * t;
            const glm::vec3 r = right * half, u = up * half;
            // Four corners for each particle, going round the quad from the upper left, with v
            // growing downwards.
            _list.particles.push_back({p.position - r + u, {0, 0}, color});
            _list.particles.push_back({p.position + r + u, {1, 0}, color});
            _list.particles.push_back({p.position + r - u, {1, 1}, color});
            _list.particles.push_back({p.position - r - u, {0, 1}, color});
        }
    }
    _renderer->DrawScene(view, _list);
}

Image SceneRenderer::ReadFrame() {
    // The redraw walks the world again, so it matches the shown frame only while the world has not
    // changed since.
    if (_renderer->FrameInWindow()) DrawWorld(_renderer->FrameSize(), _lastInterpolation);
    return _renderer->ReadFrame();
}

void SceneRenderer::Draw(glm::ivec2 size, float interpolation, glm::ivec2 windowSize, bool shownFrame) {
    _lastInterpolation = interpolation;
    _items.clear();
    _particles.clear();
    _canvases.clear();
    _cameras.clear();
    _overlays.clear();
    _canvasBatchesUsed = 0;
    // Back to the defaults, so that a light or settings component that was removed or disabled
    // leaves nothing behind from the frame before.
    _light = LightSettings{};
    _fog = FogSettings{};
    _shadows = ShadowSettings{};
    for (const auto& root : _world.Roots()) Collect(*root, glm::mat4(1.0f), false, interpolation);

    // Nothing is drawn when the frame cannot begin. Draw() reports no error, so callers that need
    // the picture compare FrameSize() with the size they asked for.
    if (!_renderer->BeginFrame(size, windowSize)) return;
    // Cameras of lower depth are drawn first. The sort is stable, so those of equal depth keep
    // their tree order from frame to frame.
    std::stable_sort(_cameras.begin(), _cameras.end(), [](const CameraItem& a, const CameraItem& b) {
        return a.camera->depth < b.camera->depth;
    });
    if (_cameras.empty()) _renderer->ClearFrame(Color::Black());
    // The 2D layer is recorded first: the views need not draw what its opaque bands will hide.
    std::stable_sort(_overlays.begin(), _overlays.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _overlay.Clear();
    for (const auto& [order, overlay] : _overlays) overlay->DrawOverlay(_overlay, size);
    // The bands are counted in rows from the top and the bottom: 600 and 375 together hide a frame
    // 975 rows high.
    const CoveredRows covered = OpaqueBands(_overlay, _renderer->FrameSize());
    _renderer->SetCoveredRows(covered);
    // A cover over the whole frame (the loading splash) hides every view: none is drawn, nor its
    // shadows, and the splash's frames cost the 2D layer alone.
    const bool wholeFrameCovered = covered.top + covered.bottom >= _renderer->FrameSize().y;
    // The floor of 1 avoids dividing by zero when the height is 0.
    const float aspect = float(size.x) / float(std::max(1, size.y));
    if (!wholeFrameCovered) {
        for (const CameraItem& camera : _cameras) DrawCamera(*camera.camera, camera.cameraToWorld, aspect);
    }
    // Lifted before the 2D layer is drawn, since that layer has to fill the very rows the views
    // left out.
    _renderer->SetCoveredRows({});
    // Into the frames that are shown only: the driver's code is built for the target drawn into.
    if (shownFrame) _warmUp.Step(*_renderer);

    _renderer->DrawOverlay(_overlay);
    _renderer->EndFrame();
}

bool SceneRenderer::SaveScreenshot(const std::string& path, std::string& error) {
    const glm::ivec2 size = RenderSize();
    const int frameSamples = _renderer->Samples();
    _renderer->SetSamples(kScreenshotSamples);
    DrawWorld(size, 1.0f);
    const bool drawn = _renderer->FrameSize() == size;
    // Read straight from the renderer: DrawWorld() has just drawn offscreen, so no redraw is
    // needed.
    const Image image = drawn ? _renderer->ReadFrame() : Image{};
    // Put back before either return, so a failed screenshot does not leave later frames with the
    // screenshot's sample count.
    _renderer->SetSamples(frameSamples);
    if (!drawn) {
        error = "no frame of " + std::to_string(size.x) + "x" + std::to_string(size.y) + " could be drawn";
        return false;
    }
    return WritePng(path, image, error);
}

bool RenderWorldToPng(World& world, glm::ivec2 size, const std::string& path, std::string& error) {
    // The hidden window's context becomes current; the caller's comes back when this returns.
    struct PutBack {
        gl::ContextBinding binding = gl::CurrentBinding();
        ~PutBack() { gl::Restore(binding); }
    } putBack;
    WindowOptions options;
    // The picture is drawn offscreen at `size`, so the window serves only for its context and can
    // be small.
    options.size = {64, 64};
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    std::unique_ptr<Window> window = Window::Open(options, error);
    if (!window) return false;
    // Declared after the window and so destroyed before it, while its context still exists.
    // putBack was declared first and runs last, on every return.
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::Create(world, nullptr, nullptr, error, SceneRenderer::kScreenshotSamples);
    if (!renderer) return false;
    renderer->DrawWorld(size, 1.0f);
    if (renderer->GetRenderer().FrameSize() != size) {
        error = "no frame of " + std::to_string(size.x) + "x" + std::to_string(size.y) + " could be drawn";
        return false;
    }
    if (!WritePng(path, renderer->ReadFrame(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
