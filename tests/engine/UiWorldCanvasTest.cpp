/*
 * Renders a world-space canvas through the scene renderer and checks pixels of the frame read
 * back. Coloured images mark the canvas's left, right and top, so a mirrored, upside-down or
 * misplaced canvas puts the wrong colour at a sampled point. The order matters: build the scene,
 * run one frame, then create the renderer, draw and read.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderTestWindow.h"
#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Label.h"

namespace {

using testing_support::PixelAt;
using testing_support::UiWorld;

// A label above a car: a world-space canvas 400 × 100 units at 0.01 world units each, facing a
// camera six units behind it. Its left half is red, its right half blue, its top strip green.
TEST(UiWorldCanvasTest, CanvasStandsInTheWorldFacingTheCameraUnmirrored) {
    testing_support::RenderTestWindow gfx;
    UiWorld ui;
    auto& camera = ui.world.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 0, -6});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.fieldOfView = 40;
    lens.clearColor = engine::Color::Black();

    engine::Canvas& canvas = ui.AddCanvas("Tag");
    canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas.worldSize = {400, 100};
    // Scales 400 × 100 canvas units down to 4 × 1 world units.
    canvas.GetObject().GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& left = ui.world.CreateObject("Left", &canvas.GetObject());
    // The anchors split the canvas by fractions: the halves take the lower 80 of its 100 units and
    // the strip the upper 20.
    UiWorld::Rect(left, {0, 0}, {0.5f, 0.8f}, {0, 0}, {0, 0});
    left.AddComponent<engine::UiImage>().color = {1, 0, 0, 1};
    auto& right = ui.world.CreateObject("Right", &canvas.GetObject());
    UiWorld::Rect(right, {0.5f, 0}, {1, 0.8f}, {0, 0}, {0, 0});
    right.AddComponent<engine::UiImage>().color = {0, 0, 1, 1};
    auto& top = ui.world.CreateObject("Top", &canvas.GetObject());
    UiWorld::Rect(top, {0, 0.8f}, {1, 1}, {0, 0}, {0, 0});
    top.AddComponent<engine::UiImage>().color = {0, 1, 0, 1};
    auto& label = ui.world.CreateObject("Label", &canvas.GetObject());
    // Spans both halves, so the centred text crosses the seam between red and blue.
    UiWorld::Rect(label, {0, 0}, {1, 0.8f}, {0, 0}, {0, 0});
    auto& text = label.AddComponent<engine::Label>();
    text.text = "燃料耗尽";
    text.fontSize = 60;
    text.horizontal = engine::HorizontalAlign::Center;
    text.vertical = engine::VerticalAlign::Middle;
    ui.Frame();

    std::string error;
    auto renderer = engine::SceneRenderer::Create(ui.world, nullptr, nullptr, error);
    // Stops here on failure, since the lines below dereference the renderer.
    ASSERT_TRUE(renderer) << error;
    renderer->DrawWorld({320, 240});
    const engine::Image image = renderer->ReadFrame();
    // The screenshot is optional: without the variable nothing is written, and the checks below
    // use the image in memory either way.
    if (const char* folder = std::getenv("CABYARD_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(folder) / "screenshots");
        engine::WritePng((std::filesystem::path(folder) / "screenshots" / "ui_world_canvas.png").string(),
                         image, error);
    }
    // The canvas spans most of the frame's width: red left of centre, blue right, green on top.
    const auto red = PixelAt(image, 60, 130);
    const auto blue = PixelAt(image, 260, 130);
    // Image rows count down from the top, so 95 lies above the 130 used for the two halves.
    const auto green = PixelAt(image, 160, 95);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 60);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 60);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(PixelAt(image, 5, 5).r + PixelAt(image, 5, 5).g + PixelAt(image, 5, 5).b, 30)
        << "nothing outside";
    // The white text sits in the middle.
    int white = 0;
    for (int y = 100; y < 160; ++y) {
        // Needs red and blue high in the same pixel. The red half has no blue and the blue half no
        // red, so the background does not count; more than 200 of the 14,400 pixels searched must
        // pass.
        for (int x = 40; x < 280; ++x) white += PixelAt(image, x, y).r > 200 && PixelAt(image, x, y).b > 200;
    }
    EXPECT_GT(white, 200);
}

}  // namespace
