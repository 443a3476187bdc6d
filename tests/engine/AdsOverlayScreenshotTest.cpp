/*
 * Renders the simulated rewarded video over a white game canvas and judges the frame by its
 * pixels. The test builds the scene, runs a few frames so that the overlay appears, then has
 * RenderAndKeep draw it at 720 by 1280 and return the image. If CABYARD_BINARY_DIR is set, the
 * picture also goes to a screenshots folder there for viewing by eye.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderTestWindow.h"
#include "UiTestSupport.h"
#include "engine/ads/AdSimulator.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SceneRenderer.h"

namespace {

using testing_support::PixelAt;

engine::Image RenderAndKeep(engine::World& world, const char* name) {
    std::string error;
    auto renderer = engine::SceneRenderer::Create(world, nullptr, nullptr, error);
    EXPECT_TRUE(renderer) << error;
    // The empty image makes the caller's width assertion stop the test before any pixel is read.
    if (!renderer) return {};
    renderer->DrawWorld({720, 1280});
    engine::Image image = renderer->ReadFrame();
    if (const char* folder = std::getenv("CABYARD_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(folder) / "screenshots");
        engine::WritePng((std::filesystem::path(folder) / "screenshots" / name).string(), image, error);
    }
    return image;
}

// The right and bottom edges are exclusive. Blue is not tested, so yellow counts as bright just as
// white does.
int BrightPixels(const engine::Image& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += PixelAt(image, x, y).r > 200 && PixelAt(image, x, y).g > 200;
    }
    return count;
}

TEST(AdsOverlayScreenshotTest, RewardedVideoCoversTheScreenWithCountdownAndCloseButton) {
    // Declared before the UI world so that it is destroyed after it.
    testing_support::RenderTestWindow gfx;
    testing_support::UiWorld ui;
    // A bright game canvas under the overlay.
    engine::Canvas& game = ui.AddCanvas("Game", 10);
    auto& back = ui.world.CreateObject("Back", &game.GetObject());
    testing_support::UiWorld::Rect(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back.AddComponent<engine::UiImage>().color = {1, 1, 1, 1};
    auto& ads = ui.world.AddSystem(std::make_unique<engine::AdSimulator>(ui.world, engine::AdSetting::Ready));
    ads.ShowRewarded();
    ads.ShowBanner("0");
    for (int i = 0; i < 3; ++i) ui.Frame();

    const engine::Image image = RenderAndKeep(ui.world, "ads_rewarded.png");
    ASSERT_EQ(image.width, 720);
    // Dark everywhere but the panels: the game's white does not show through.
    EXPECT_LT(PixelAt(image, 20, 640).r, 40);
    EXPECT_LT(PixelAt(image, 700, 1000).r, 40);
    // "Reward in 5" on the video panel, the close button at the top right.
    EXPECT_GT(BrightPixels(image, 60, 430, 660, 770), 500);
    // The area is 270 by 160, or 43,200 pixels, so under five percent of it has to be bright.
    EXPECT_GT(BrightPixels(image, 430, 40, 700, 200), 2000);
}

}  // namespace
