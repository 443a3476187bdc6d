/*
 * Builds a HUD from JSON, draws it and checks the result by counting pixels of certain colours in
 * chosen regions. The JSON is registered as a prefab source, instantiated by name and given one
 * frame; then Render draws the world and reads the pixels back for CountIn. Regions follow from
 * the anchors and sizes in the JSON, with y counted from the top of the image although the layout
 * counts it from the bottom. The last test loads a broken prefab and checks the logged errors
 * without drawing.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderTestWindow.h"
#include "UiTestSupport.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiComponents.h"
#include "support/LogCapture.h"

namespace {

using testing_support::PixelAt;
using testing_support::Rgba;
using testing_support::UiWorld;

// A HUD written as data: a panel with a label mixing English, Chinese and the cash icon, a
// progress bar, a button, and a disabled canvas whose red cover must not show.
constexpr const char* hud = R"({
  "name": "Hud",
  "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Panel", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -40], "sizeDelta": [660, 220]},
       {"type": "Image", "sprite": "rounded", "imageType": "Sliced", "color": "#1F2A44E6"}],
     "children": [
       {"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -30]},
          {"type": "Label", "fontSize": 46, "horizontal": "Center", "vertical": "Middle",
           "text": "Cash <sprite name=cash> 250\n<color=#FFE10D>⾦币不⾜</color> 燃料耗尽"}]}]},
    {"name": "Bar", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [560, 36]},
       {"type": "Image", "sprite": "pill", "imageType": "Sliced", "color": "#00000080"}],
     "children": [
       {"name": "Fill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"type": "Image", "sprite": "pill", "imageType": "Filled", "fillAmount": 0.6, "color": "#3CCB5A"}]}]},
    {"name": "Button", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 160],
        "sizeDelta": [420, 110]},
       {"type": "Image", "sprite": "pill", "imageType": "Sliced", "color": "#FF9F1C"},
       {"type": "Button"}],
     "children": [
       {"name": "Caption", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"type": "Label", "text": "WATCH AD", "fontSize": 44, "horizontal": "Center", "vertical": "Middle"}]}]},
    {"name": "Popup", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.3]},
       {"type": "Canvas", "sortOrder": 5, "enabled": false}],
     "children": [
       {"name": "Cover", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"type": "Image", "color": "#FF0000"}]}]}
  ]
})";

class UiScreenshotTest : public ::testing::Test {
protected:
    // Component types are registered here, before a test instantiates JSON that refers to them by
    // name.
    UiScreenshotTest() : ui({720, 1280}) { engine::RegisterUiComponents(ui.world.Factory()); }

    // Draws with a renderer made for this call and returns the frame, or an empty image and a
    // recorded failure if no renderer could be created. EXPECT is used because ASSERT cannot
    // return from a function with a result.
    engine::Image Render(glm::ivec2 size) {
        std::string error;
        auto renderer = engine::SceneRenderer::Create(ui.world, nullptr, nullptr, error);
        EXPECT_TRUE(renderer) << error;
        if (!renderer) return {};
        renderer->DrawWorld(size);
        engine::Image image = renderer->ReadFrame();
        // The PNG is written only when the variable is set. Its name holds the width, so the 720
        // and 450 renders do not overwrite each other.
        if (const char* folder = std::getenv("CABYARD_BINARY_DIR")) {
            std::filesystem::create_directories(std::filesystem::path(folder) / "screenshots");
            const std::string path = (std::filesystem::path(folder) / "screenshots" /
                                      ("ui_hud_" + std::to_string(size.x) + ".png"))
                                         .string();
            engine::WritePng(path, image, error);
        }
        return image;
    }

    // Declared before the world, so it is constructed first and destroyed last.
    testing_support::RenderTestWindow gfx;
    UiWorld ui;
};

struct Counts {
    int white = 0, yellow = 0, green = 0, red = 0;
};

// The end values x1 and y1 are excluded. The limits leave room around the HUD's colours: the fill
// #3CCB5A (60, 203, 90) counts as green and the label's #FFE10D (255, 225, 13) as yellow, while
// the button's #FF9F1C (255, 159, 28) misses yellow because 159 is below 170.
Counts CountIn(const engine::Image& image, int x0, int y0, int x1, int y1) {
    Counts counts;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba p = PixelAt(image, x, y);
            counts.white += p.r > 200 && p.g > 200 && p.b > 200;
            counts.yellow += p.r > 200 && p.g > 170 && p.b < 90;
            counts.green += p.g > 150 && p.r < 150 && p.b < 160 && p.g > p.r + 40;
            counts.red += p.r > 200 && p.g < 60 && p.b < 60;
        }
    }
    return counts;
}

TEST_F(UiScreenshotTest, HudShowsItsTextIconBarAndButtonButNotTheDisabledCanvas) {
    testing_support::LogCapture log;
    ui.world.Resources().AddPrefabSource("hud", hud);
    ASSERT_TRUE(ui.world.Instantiate("hud")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    ui.Frame();

    const engine::Image image = Render({720, 1280});
    // Render gives an empty image on failure, so this stops the test before any pixel is read.
    ASSERT_EQ(image.width, 720);
    // Inside the label's rectangle (panel 30..690 × 40..260 from the top, inset 20/15): white
    // Latin and Chinese strokes, the yellow "⾦币不⾜", the green banknote.
    const Counts label = CountIn(image, 50, 55, 670, 245);
    EXPECT_GT(label.white, 1500);
    EXPECT_GT(label.yellow, 600);
    EXPECT_GT(label.green, 150);
    // Just outside the panel nothing was drawn.
    EXPECT_EQ(CountIn(image, 0, 270, 720, 330).white, 0);
    // The bar's fill reaches 60 % of the way: green at 40 %, none at 80 %.
    EXPECT_GT(CountIn(image, 80 + 224 - 2, 630, 80 + 224 + 2, 650).green, 10);
    // The bar runs from x = 80 to 640, and 60 % of 560 puts the fill's end at 416: x = 304 is
    // inside it and 528 beyond.
    EXPECT_EQ(CountIn(image, 80 + 448 - 2, 630, 80 + 448 + 2, 650).green, 0);
    // The button's caption is white on orange.
    EXPECT_GT(CountIn(image, 150, 1065, 570, 1175).white, 300);
    // The disabled canvas covers the bottom 30 % with red; none of it shows.
    EXPECT_EQ(CountIn(image, 0, 896, 720, 1280).red, 0);
}

TEST_F(UiScreenshotTest, TheSameHudAtPhoneScaleKeepsItsLayout) {
    ui.world.Resources().AddPrefabSource("hud", hud);
    ASSERT_TRUE(ui.world.Instantiate("hud"));
    // 450 × 800 has the same shape as 720 × 1280, so the canvas keeps its size in units and the
    // scale becomes 0.625.
    ui.screen.SetResolution(450, 800, false);
    ui.Frame();
    const engine::Image image = Render({450, 800});
    const float s = 450.0f / 720.0f;
    const Counts label = CountIn(image, int(50 * s), int(55 * s), int(670 * s), int(245 * s));
    // Pixel counts shrink with area: 0.625 squared is about 0.39, so 1500 becomes 585 and 600
    // becomes 234.
    EXPECT_GT(label.white, int(1500 * s * s));
    EXPECT_GT(label.yellow, int(600 * s * s));
    EXPECT_EQ(CountIn(image, 0, int(896 * s), 450, 800).red, 0);
}

TEST_F(UiScreenshotTest, SpriteFieldNamingNoSpriteIsAnErrorNamingTheFile) {
    testing_support::LogCapture log;
    // Holds two mistakes, as "Middle" is a value for vertical but not for horizontal. Both must be
    // logged by the one Instantiate call, so loading may not stop at the first.
    ui.world.Resources().AddPrefabSource("broken", R"({"name": "B", "components": [{"type": "Canvas"}],
        "children": [{"name": "I", "components": [{"type": "Image", "sprite": "icons/nowhere"},
                                                  {"type": "Label", "horizontal": "Middle"}]}]})");
    EXPECT_FALSE(ui.world.Instantiate("broken"));
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_TRUE(log.Contains("/children/0/components/0/sprite: sprite \"icons/nowhere\" is not built in"));
    EXPECT_TRUE(
        log.Contains("/children/0/components/1/horizontal: expected one of \"Left\", \"Center\", \"Right\""));
}

}  // namespace
