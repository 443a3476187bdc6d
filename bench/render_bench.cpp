// Render cost at 720x1560: the shipped level-1 town as the game shows it, the camera following
// the car round its streets; the engine sandbox's scene; a small lit, fogged town built here
// (ground, road, buildings, trees, a dented car, an animated walker, smoke, an overlay) with and
// without shadows; and our empty frame. Each is measured in turns with its floor, frame by frame:
// a plain SDL2 + OpenGL program's clear, swap and finish in its own window and context of the
// same size and settings (bench/support/BareGlFrame.h), none of our code in it. The figure that
// matters is the ratio of CPU time, the process's whole (so the software rasteriser's worker
// threads count); every frame waits for the rasteriser to finish.
// Set CABYARD_RENDER_BENCH_SHOT=path to write the measured frames (path.town.png, ...) to look
// at, and CABYARD_RENDER_BENCH_SAMPLES=4 to draw them multisampled (one sample by default, as the
// program's frames under the software rasteriser).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "bench/support/BareGlFrame.h"
#include "bench/support/CityDrive.h"
#include "bench/support/FragmentCount.h"
#include "bench/support/FrameCost.h"
#include "bench/support/GameSession.h"
#include "bench/support/RatioReport.h"
#include "engine/anim/Animator.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

using engine::Color;
using engine::PrimitiveShape;

constexpr glm::ivec2 kFrameSize{720, 1560};

std::shared_ptr<engine::Material> Paint(Color color) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    return material;
}

engine::SceneObject& Part(engine::World& world, const char* name, engine::SceneObject* parent,
                          PrimitiveShape shape, glm::vec3 position, glm::vec3 scale, Color color) {
    auto& object = world.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(shape), Paint(color));
    return object;
}

// A limb that pivots at its joint, its mesh hanging below.
engine::SceneObject& Limb(engine::World& world, const char* name, engine::SceneObject& parent,
                          glm::vec3 joint, glm::vec3 size, Color color) {
    auto& pivot = world.CreateObject(name, &parent);
    pivot.GetTransform().SetLocalPosition(joint);
    Part(world, "Mesh", &pivot, PrimitiveShape::Capsule, {0, -size.y * 0.5f, 0},
         {size.x, size.y * 0.5f, size.z}, color);
    return pivot;
}

class Hud final : public engine::Component, public engine::OverlayDrawer {
public:
    void DrawOverlay(engine::QuadBatch& batch, glm::ivec2 screen) override {
        const float w = float(screen.x);
        batch.DrawQuad(engine::PixelRect{24, 40, w - 48, 70}, Color{0.1f, 0.12f, 0.18f, 0.7f});
        batch.DrawQuad(engine::PixelRect{40, 60, (w - 80) * 0.7f, 30}, Color{0.3f, 0.85f, 0.4f, 1});
        for (int i = 0; i < 40; ++i) {
            batch.DrawQuad(engine::PixelRect{40.0f + 14.0f * float(i), 130, 10, 16},
                           Color{1, 0.85f, 0.2f, 1});
        }
        batch.DrawQuad(engine::PixelRect{w * 0.5f - 110, float(screen.y) - 330, 220, 220},
                       Color{1, 1, 1, 0.25f});
    }
};

void BuildTown(engine::World& world, bool shadows) {
    auto& camera = world.CreateObject("Camera");
    camera.GetTransform().SetPositionAndRotation({0, 9, -14}, engine::EulerDegrees({28, 0, 0}));
    camera.AddComponent<engine::Camera>().clearColor = Color{0.62f, 0.78f, 0.93f, 1};

    auto& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(engine::EulerDegrees({50, 35, 0}));
    sun.AddComponent<engine::DirectionalLight>();
    auto& look = world.CreateObject("Look");
    auto& settings = look.AddComponent<engine::RenderSettings>();
    settings.fog = {true, Color{0.62f, 0.78f, 0.93f, 1}, 18.0f, 70.0f};
    settings.shadows.enabled = shadows;

    Part(world, "Ground", nullptr, PrimitiveShape::Plane, {0, 0, 20}, {80, 1, 120},
         Color{0.45f, 0.7f, 0.35f, 1});
    Part(world, "Road", nullptr, PrimitiveShape::Box, {0, 0.01f, 20}, {7, 0.02f, 120},
         Color{0.3f, 0.31f, 0.35f, 1});
    for (int i = 0; i < 12; ++i) {
        Part(world, "Stripe", nullptr, PrimitiveShape::Box, {0, 0.03f, -4.0f + 6.0f * float(i)},
             {0.25f, 0.02f, 2.5f}, Color{0.95f, 0.92f, 0.8f, 1});
    }
    const Color walls[4] = {
        {0.93f, 0.55f, 0.42f, 1}, {0.98f, 0.84f, 0.5f, 1}, {0.56f, 0.7f, 0.9f, 1}, {0.85f, 0.85f, 0.8f, 1}};
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float height = 4.0f + float((i * 7) % 5) * 1.5f;
        auto& building =
            Part(world, "Building", nullptr, PrimitiveShape::Box,
                 {side * 10.0f, height * 0.5f, 4.0f + 8.0f * float(i / 2)}, {7, height, 6}, walls[i % 4]);
        Part(world, "Roof", &building, PrimitiveShape::Box, {0, 0.52f, 0}, {1.05f, 0.06f, 1.05f},
             Color{0.4f, 0.3f, 0.3f, 1});
    }
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        auto& tree = world.CreateObject("Tree");
        tree.GetTransform().SetPosition({side * 5.2f, 0, -2.0f + 7.0f * float(i)});
        Part(world, "Trunk", &tree, PrimitiveShape::Cylinder, {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f},
             Color{0.5f, 0.35f, 0.22f, 1});
        Part(world, "Crown", &tree, PrimitiveShape::Cone, {0, 2.1f, 0}, {1.6f, 2.2f, 1.6f},
             Color{0.25f, 0.55f, 0.3f, 1});
    }

    auto& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({1.5f, 0, 0});
    engine::MeshData bodyData = engine::MakeBox();
    engine::AddDentTarget(bodyData, {0.5f, 0.2f, 0.3f}, 0.5f, 0.25f);
    auto& body = world.CreateObject("Body", &car);
    body.GetTransform().SetLocalPosition({0, 0.75f, 0});
    body.GetTransform().SetLocalScale({1.9f, 0.7f, 4.0f});
    body.AddComponent<engine::SkinnedMeshRenderer>(
            std::make_shared<engine::Mesh>("taxi body", std::move(bodyData)),
            Paint(Color{0.98f, 0.8f, 0.12f, 1}))
        .SetBlendShapeWeight(0, 100);
    Part(world, "Cabin", &car, PrimitiveShape::Box, {0, 1.4f, -0.2f}, {1.6f, 0.6f, 2.0f},
         Color{0.25f, 0.3f, 0.4f, 1});
    Part(world, "Sign", &car, PrimitiveShape::Box, {0, 1.8f, -0.2f}, {0.6f, 0.2f, 0.3f}, Color{1, 1, 1, 1});
    for (int i = 0; i < 4; ++i) {
        auto& wheel = Part(world, "Wheel", &car, PrimitiveShape::Cylinder,
                           {i % 2 ? 0.95f : -0.95f, 0.4f, i / 2 ? 1.3f : -1.3f}, {0.8f, 0.3f, 0.8f},
                           Color{0.12f, 0.12f, 0.14f, 1});
        wheel.GetTransform().SetLocalRotation(engine::EulerDegrees({0, 0, 90}));
    }
    auto& smoke = world.CreateObject("Smoke", &car);
    smoke.GetTransform().SetLocalPosition({0.6f, 0.6f, -2.1f});
    auto& puffs = smoke.AddComponent<engine::ParticleSystem>();
    puffs.looping = true;
    puffs.duration = 2;
    puffs.rateOverTime = 30;
    puffs.startSpeed = 1.2f;
    puffs.startLifetime = 1.4f;
    puffs.startSize = 0.5f;
    puffs.endSize = 2.5f;
    puffs.startColor = Color{0.55f, 0.55f, 0.58f, 0.8f};

    auto& walker = world.CreateObject("Walker");
    walker.GetTransform().SetPositionAndRotation({-2.2f, 0, 2.5f}, engine::EulerDegrees({0, 150, 0}));
    auto& hips = world.CreateObject("Body", &walker);
    hips.GetTransform().SetLocalPosition({0, 0.95f, 0});
    Part(world, "Torso", &hips, PrimitiveShape::Capsule, {0, 0.45f, 0}, {0.55f, 0.35f, 0.4f},
         Color{0.25f, 0.45f, 0.85f, 1});
    auto& head = world.CreateObject("Head", &hips);
    head.GetTransform().SetLocalPosition({0, 1.05f, 0});
    Part(world, "Face", &head, PrimitiveShape::Sphere, {0, 0.2f, 0}, glm::vec3(0.42f),
         Color{0.96f, 0.78f, 0.64f, 1});
    Limb(world, "ArmL", hips, {-0.36f, 0.78f, 0}, {0.16f, 0.6f, 0.16f}, Color{0.25f, 0.45f, 0.85f, 1});
    Limb(world, "ArmR", hips, {0.36f, 0.78f, 0}, {0.16f, 0.6f, 0.16f}, Color{0.25f, 0.45f, 0.85f, 1});
    Limb(world, "LegL", hips, {-0.14f, 0.05f, 0}, {0.2f, 0.9f, 0.2f}, Color{0.2f, 0.2f, 0.25f, 1});
    Limb(world, "LegR", hips, {0.14f, 0.05f, 0}, {0.2f, 0.9f, 0.2f}, Color{0.2f, 0.2f, 0.25f, 1});
    walker.AddComponent<engine::Animator>().defaultState = "Walk";

    world.CreateObject("Interface").AddComponent<Hud>();
}

// A hidden window of the frame's size with its context: the offscreen driver with no display.
std::unique_ptr<engine::Window> OpenWindow(benchmark::State& state) {
    engine::WindowOptions options;
    options.size = kFrameSize;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
    } else if (window->DrawableSize() != kFrameSize) {
        // A desktop too small for it: the frames would not be of the size measured.
        state.SkipWithError("the window could not be opened at 720x1560");
        return nullptr;
    }
    return window;
}

void FinishFrame(engine::Renderer& renderer, engine::Window& window) {
    renderer.ShowIn(window.DrawableSize());
    window.Present();
    renderer.WaitForGpu();
}

// As the program's frame with no camera: for the window, so drawn straight into it when it is
// the frame's size.
void ClearAndPresent(engine::Renderer& renderer, engine::Window& window) {
    renderer.BeginFrame(kFrameSize, window.DrawableSize());
    renderer.ClearFrame(Color{0.62f, 0.78f, 0.93f, 1});
    renderer.EndFrame();
    FinishFrame(renderer, window);
}

// Frames of ours and of the floor in turns; the timed figure is ours, the counters carry both.
class FloorComparison {
public:
    explicit FloorComparison(benchmark::State& state) : _state(state) {
        std::string error;
        _floor = bench::BareGlFrame::Open(kFrameSize, error);
        if (!_floor) state.SkipWithError(error.c_str());
    }
    bool Ok() const { return _floor != nullptr; }

    void Ours(const bench::FrameCost& cost) {
        _ours.wall += cost.wall;
        _ours.cpu += cost.cpu;
        _state.PauseTiming();
        const bench::FrameCost floor = _floor->Draw();
        _floorCost.wall += floor.wall;
        _floorCost.cpu += floor.cpu;
        _state.ResumeTiming();
    }

    void Report(const char* name, double goal) {
        const double frames = static_cast<double>(_state.iterations());
        _state.counters["ours_cpu_ms"] = _ours.cpu / frames * 1e3;
        _state.counters["ours_wall_ms"] = _ours.wall / frames * 1e3;
        _state.counters["floor_cpu_ms"] = _floorCost.cpu / frames * 1e3;
        _state.counters["floor_wall_ms"] = _floorCost.wall / frames * 1e3;
        _state.counters["ratio"] = _floorCost.cpu > 0 ? _ours.cpu / _floorCost.cpu : 0.0;
        bench::ReportRatio(name, _ours.cpu / frames * 1e6, _floorCost.cpu / frames * 1e6, goal);
    }

private:
    benchmark::State& _state;
    std::unique_ptr<bench::BareGlFrame> _floor;
    bench::FrameCost _ours;
    bench::FrameCost _floorCost;
};

// Our empty frame: a clear, the frame shown in the window, present, finish.
void BM_ClearAndPresent(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    std::string error;
    auto renderer = engine::Renderer::Create(error);
    FloorComparison comparison(state);
    if (!renderer || !comparison.Ok()) return;
    for (auto _ : state) comparison.Ours(bench::Measure([&] { ClearAndPresent(*renderer, *window); }));
    comparison.Report("render_empty_frame", 2.0);
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times drawing `world` against the floor, running `step` (the simulation, not the renderer's
// cost) untimed between frames. Frames are drawn for the window as the program draws them:
// drawn, shown in the window, presented, then waited for.
void MeasureFrames(benchmark::State& state, engine::World& world, const std::function<void()>& step,
                   engine::Window& window, const char* shotSuffix, const char* ratioName, double goal) {
    std::string error;
    const char* samplesText = std::getenv("CABYARD_RENDER_BENCH_SAMPLES");
    auto scene = engine::SceneRenderer::Create(world, &window, nullptr, error,
                                               samplesText ? std::atoi(samplesText) : 1);
    FloorComparison comparison(state);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!comparison.Ok()) return;
    for (int i = 0; i < 60; ++i) step();

    engine::RenderStats totals;
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        comparison.Ours(bench::Measure([&] {
            scene->RenderFrame(1.0f);
            scene->GetRenderer().WaitForGpu();
        }));
        const engine::RenderStats& stats = scene->GetRenderer().Stats();
        totals.drawCalls += stats.drawCalls;
        totals.stateChanges += stats.stateChanges;
        totals.meshUniforms += stats.meshUniforms;
        totals.uploads += stats.uploads;
        totals.uploadBytes += stats.uploadBytes;
        totals.meshesDrawn += stats.meshesDrawn;
        totals.shadowCasters += stats.shadowCasters;
        totals.shadowTexels += stats.shadowTexels;
        totals.rowsCovered += stats.rowsCovered;
    }
    comparison.Report(ratioName, goal);
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws"] = totals.drawCalls / frames;
    state.counters["state_changes"] = totals.stateChanges / frames;
    state.counters["mesh_uniforms"] = totals.meshUniforms / frames;
    state.counters["uploads"] = totals.uploads / frames;
    state.counters["upload_kb"] = static_cast<double>(totals.uploadBytes) / frames / 1024.0;
    state.counters["meshes"] = totals.meshesDrawn / frames;
    state.counters["casters"] = totals.shadowCasters / frames;
    // Thousands of the shadow map's texels open to its casters (the part the view can read).
    state.counters["shadow_ktexels"] = static_cast<double>(totals.shadowTexels) / frames / 1000.0;
    // Rows of the frame the 3D pass leaves to opaque bands of the 2D layer (an advert's banner).
    state.counters["rows_covered"] = totals.rowsCovered / frames;

    // Untimed frames after the timed ones: fragments that passed the depth test in all of a
    // frame's passes, per pixel of the frame (the shadow map's 1024 x 1024 included).
    bench::FragmentCount fragments;
    if (fragments.Ok()) {
        constexpr int kCounted = 8;
        uint64_t passed = 0;
        for (int i = 0; i < kCounted; ++i) {
            step();
            fragments.Begin();
            scene->RenderFrame(1.0f);
            passed += fragments.End();
        }
        state.counters["fragments_per_pixel"] =
            static_cast<double>(passed) / kCounted / (double(kFrameSize.x) * kFrameSize.y);
    }

    if (const char* shot = std::getenv("CABYARD_RENDER_BENCH_SHOT")) {
        scene->DrawWorld(kFrameSize, 1.0f);
        const std::string path = std::string(shot) + shotSuffix;
        if (!engine::WritePng(path, scene->ReadFrame(), error)) state.SkipWithError(error.c_str());
    }
}

// The shipped level-1 town as a player drives it: the game started as the program starts it,
// the car lapping the depot's block, the camera following, walkers, traffic and props about.
void BM_ShippedTownFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    bench::GameSession game(state, nullptr, kFrameSize);
    if (!game.Ok() || !bench::ReachCity(game)) return;
    bench::CityDrive drive(game);
    long frames = 0;
    MeasureFrames(
        state, game.World(),
        [&] {
            drive.Frame();
            if (++frames % 60 == 0) bench::TopUp();
        },
        *window, ".shipped-town.png", "render_shipped_town", 2.5);
    game.Report();
}
BENCHMARK(BM_ShippedTownFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TownFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    engine::ManualClock clock;
    engine::World world(clock);
    BuildTown(world, state.range(0) != 0);
    MeasureFrames(
        state, world,
        [&] {
            clock.Advance(1.0 / 60.0);
            world.RunFrame();
        },
        *window, state.range(0) ? ".town.png" : ".town-unshadowed.png",
        state.range(0) ? "render_built_town_shadows" : "render_built_town", 2.5);
}
BENCHMARK(BM_TownFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SandboxFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    // What the program sets up around a scene: a screen of the frame's size and a save store.
    engine::Screen screen(nullptr, kFrameSize);
    engine::Screen* previousScreen = engine::Screen::SetCurrent(&screen);
    engine::MemoryPrefStore store;
    engine::PrefStore* previousStore = engine::Prefs::SetCurrent(&store);
    {
        engine::ManualClock clock;
        engine::World world(clock);
        world.Resources().SetDataFolder(engine::FindDataFolder());
        app::RegisterAllComponents(world.Factory());
        if (!engine::LoadLayerTable(world.Resources(), "layers", world.Layers()) ||
            !world.LoadScene("sandbox")) {
            state.SkipWithError("cannot load the sandbox scene from the data folder");
        } else {
            MeasureFrames(
                state, world,
                [&] {
                    clock.Advance(1.0 / 60.0);
                    world.RunFrame();
                },
                *window, ".sandbox.png", "render_sandbox", 2.5);
        }
    }
    engine::Prefs::SetCurrent(previousStore);
    engine::Screen::SetCurrent(previousScreen);
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
