/*
 * Checks that renderers respect which graphics context is current. The tests destroy one renderer
 * while another window's context is current, try to create one with no context at all, and take an
 * offscreen screenshot while a caller's renderer is alive. Drawing a red box on a sky background
 * and reading pixels back shows whether the surviving renderer still works.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using testing_support::PixelNear;

constexpr Color sky{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color red{0.9f, 0.1f, 0.1f, 1.0f};

// A unit box in front of a camera at (0, 0, -5): red in the middle of the frame, sky around.
engine::Image DrawBox(engine::Renderer& renderer, const engine::Material& material) {
    // With a 60 degree view the box's front face, 4.5 units away, reaches about 3 pixels to each
    // side of the centre of a 32 pixel frame, so (16, 16) hits it and (1, 1) misses.
    engine::SceneView view =
        engine::MakeSceneView(glm::translate(glm::mat4(1.0f), {0, 0, -5}), 60.0f, 1.0f, 0.1f, 100.0f);
    view.clearColor = sky;
    engine::DrawList list;
    list.meshes.push_back(
        {engine::PrimitiveMesh(engine::PrimitiveShape::Box).get(), &material, glm::mat4(1.0f), 0});
    renderer.BeginFrame({32, 32});
    renderer.DrawScene(view, list);
    renderer.EndFrame();
    return renderer.ReadFrame();
}

// Unlit, so the pixel read back can be compared with the material's own colour.
engine::Material Flat(Color color) {
    engine::Material m;
    m.color = color;
    m.unlit = true;
    return m;
}

// Two windows, each with its own context and renderer: the names of their GPU objects are the
// same small numbers, so deleting one renderer's objects in the other's context would break it.
TEST(RenderContextTest, RendererDestroyedUnderAnotherContextLeavesThatContextsObjectsAlone) {
    testing_support::LogCapture log;
    const engine::Material material = Flat(red);
    // Held by pointer so the renderer and then its window can be destroyed at chosen points while
    // the second window lives on.
    auto first = std::make_unique<testing_support::RenderTestWindow>();
    ASSERT_TRUE(first->renderer);
    EXPECT_TRUE(PixelNear(DrawBox(*first->renderer, material), 16, 16, red));

    testing_support::RenderTestWindow second;  // its context is current from here on
    ASSERT_TRUE(second.renderer);
    EXPECT_TRUE(PixelNear(DrawBox(*second.renderer, material), 16, 16, red));
    // The second window's context is current here, so object names deleted now would be looked up
    // in the wrong context. The draw that follows would then lose its shaders or buffers.
    first->renderer.reset();
    EXPECT_TRUE(log.Contains("graphics context is not current")) << "a programming error, said aloud";
    const engine::Image after = DrawBox(*second.renderer, material);
    EXPECT_TRUE(PixelNear(after, 16, 16, red));
    EXPECT_TRUE(PixelNear(after, 1, 1, sky));
    first.reset();
}

TEST(RenderContextTest, RendererWithoutAContextIsRefusedWithAReason) {
    { testing_support::RenderTestWindow closed; }  // its context went with it: none is current
    std::string error;
    EXPECT_EQ(engine::Renderer::Create(error), nullptr);
    EXPECT_NE(error.find("no graphics context"), std::string::npos) << error;
}

TEST(RenderContextTest, OffscreenScreenshotPutsTheCallersContextBack) {
    testing_support::RenderTestWindow gfx;
    ASSERT_TRUE(gfx.renderer);
    engine::ManualClock clock;
    engine::World world(clock);
    auto& camera = world.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 0, -5});
    camera.AddComponent<engine::Camera>().clearColor = sky;
    world.CreateObject("Box").AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh(engine::PrimitiveShape::Box), std::make_shared<engine::Material>(Flat(red)));
    clock.Advance(1.0 / 60);
    world.RunFrame();

    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine::RenderWorldToPng(world, {32, 32}, (dir / "shot.png").string(), error)) << error;
    const engine::Material material = Flat(red);
    // Nothing makes the window's context current again before this draw, so it comes out right
    // only if the screenshot call restored it.
    const engine::Image image = DrawBox(*gfx.renderer, material);
    EXPECT_TRUE(PixelNear(image, 16, 16, red)) << "the caller's renderer still draws into its own context";
    EXPECT_TRUE(PixelNear(image, 1, 1, sky));
}

}  // namespace
