#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RenderTestWindow.h"
#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Label.h"

namespace {

using engine::PipelineWarmUp;
using testing_support::UiWorld;

// A lit box casting its shadow on a plane, a see-through sphere and a label on a world canvas:
// a frame that uses each kind of draw the warm-up makes.
struct WarmUpFixture : ::testing::Test {
    WarmUpFixture() {
        auto& camera = ui.world.CreateObject("Camera");
        camera.GetTransform().SetPosition({0, 2, -6});
        camera.AddComponent<engine::Camera>().clearColor = {0.2f, 0.3f, 0.4f, 1.0f};
        AddMesh("Ground", engine::PrimitiveShape::Plane, {0, -1, 0}, 8.0f, false);
        AddMesh("Box", engine::PrimitiveShape::Box, {0, 0, 0}, 1.0f, false);
        AddMesh("Glass", engine::PrimitiveShape::Sphere, {1.5f, 0, -1}, 1.0f, true);
        engine::Canvas& canvas = ui.AddCanvas("Tag");
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas.worldSize = {200, 50};
        canvas.GetObject().GetTransform().SetPosition({0, 1.2f, 0});
        canvas.GetObject().GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        auto& label = ui.world.CreateObject("Label", &canvas.GetObject());
        UiWorld::Rect(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& text = label.AddComponent<engine::Label>();
        text.text = "到达";
        text.fontSize = 40;
        ui.Frame();
    }

    void AddMesh(const std::string& name, engine::PrimitiveShape shape, glm::vec3 at, float size,
                 bool transparent) {
        auto material = std::make_shared<engine::Material>();
        material->color =
            transparent ? engine::Color{0.9f, 0.2f, 0.2f, 0.5f} : engine::Color{0.8f, 0.7f, 0.3f, 1};
        material->transparent = transparent;
        auto& object = ui.world.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale(glm::vec3(size));
        object.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh(shape), material);
    }

    std::unique_ptr<engine::SceneRenderer> MakeRenderer() {
        std::string error;
        auto renderer = engine::SceneRenderer::Create(ui.world, nullptr, nullptr, error);
        EXPECT_TRUE(renderer) << error;
        return renderer;
    }

    // A frame as the frame loop draws it, read back.
    engine::Image Frame(engine::SceneRenderer& renderer) {
        renderer.RenderFrame(1.0f);
        return renderer.GetRenderer().ReadFrame();
    }

    testing_support::RenderTestWindow gfx;
    UiWorld ui{{320, 240}};
};

TEST_F(WarmUpFixture, EachCoveredFrameMakesOneStepAndShowsTheSamePicture) {
    ASSERT_TRUE(gfx.window);
    auto renderer = MakeRenderer();
    ASSERT_TRUE(renderer);
    const engine::Image plain = Frame(*renderer);
    const int plainDraws = renderer->GetRenderer().Stats().drawCalls;
    const int plainCasters = renderer->GetRenderer().Stats().shadowCasters;
    ASSERT_GT(renderer->GetRenderer().Stats().shadowPasses, 0);

    renderer->WarmPipeline();
    EXPECT_TRUE(renderer->WarmUp().Running());
    for (int frame = 0; frame < PipelineWarmUp::kFramesBeforeFirstStep; ++frame) {
        EXPECT_TRUE(Frame(*renderer).rgba == plain.rgba);
        EXPECT_EQ(renderer->WarmUp().StepsMade(), 0) << "the cover's first frames take none";
        EXPECT_EQ(renderer->GetRenderer().Stats().drawCalls, plainDraws);
    }
    renderer->WarmPipeline();  // asked again while running: the count goes on, not over
    for (int step = 1; step <= PipelineWarmUp::kSteps; ++step) {
        const engine::Image warming = Frame(*renderer);
        EXPECT_EQ(renderer->WarmUp().StepsMade(), step);
        EXPECT_GT(renderer->GetRenderer().Stats().drawCalls, plainDraws)
            << "step " << step << " drew nothing";
        EXPECT_TRUE(warming.rgba == plain.rgba) << "step " << step << " changed the picture";
        // The second step is the sun's depth pass: its point must reach the shadow map.
        if (step == 2) {
            EXPECT_EQ(renderer->GetRenderer().Stats().shadowCasters, plainCasters + 1);
        }
    }
    EXPECT_FALSE(renderer->WarmUp().Running());
    EXPECT_TRUE(Frame(*renderer).rgba == plain.rgba);
    EXPECT_EQ(renderer->GetRenderer().Stats().drawCalls, plainDraws);

    // The driver keeps what it built: a later cover asks for nothing more.
    renderer->WarmPipeline();
    EXPECT_FALSE(renderer->WarmUp().Running());
    Frame(*renderer);
    EXPECT_EQ(renderer->GetRenderer().Stats().drawCalls, plainDraws);
}

// A screenshot is drawn into another target than the shown frames, with other samples: a step
// made there would leave the shown frames' code unbuilt.
TEST_F(WarmUpFixture, ScreenshotsTakeNoStep) {
    ASSERT_TRUE(gfx.window);
    auto renderer = MakeRenderer();
    ASSERT_TRUE(renderer);
    renderer->WarmPipeline();
    for (int frame = 0; frame < PipelineWarmUp::kFramesBeforeFirstStep; ++frame) Frame(*renderer);
    renderer->DrawWorld({320, 240});
    EXPECT_EQ(renderer->WarmUp().StepsMade(), 0);
    Frame(*renderer);
    EXPECT_EQ(renderer->WarmUp().StepsMade(), 1);
}

}  // namespace
