#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL2/SDL_video.h>

#include "RenderTestWindow.h"
#include "engine/device/FramePacer.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

struct SizeCase {
    const char* text;
    bool ok;
    glm::ivec2 size;
};

class RenderWindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RenderWindowSizeTest, ParsesWidthByHeight) {
    std::string error;
    const auto size = engine::ParseWindowSize(GetParam().text, error);
    ASSERT_EQ(size.has_value(), GetParam().ok) << error;
    if (size) {
        EXPECT_EQ(*size, GetParam().size);
    } else {
        EXPECT_EQ(error, "window size \"" + std::string(GetParam().text) +
                             "\": expected WIDTHxHEIGHT, each 16 to 16384 (e.g. 450x975)");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderWindowSizeTest,
                         ::testing::Values(SizeCase{"450x975", true, {450, 975}},
                                           SizeCase{"720X1560", true, {720, 1560}},
                                           SizeCase{"450", false, {}}, SizeCase{"450x", false, {}},
                                           SizeCase{"x975", false, {}}, SizeCase{"450x975x2", false, {}},
                                           SizeCase{"-450x975", false, {}}, SizeCase{"8x8", false, {}},
                                           SizeCase{"450 x975", false, {}}));

TEST(RenderWindowFitTest, ShrinksToFitKeepingTheAspectAndNeverGrows) {
    EXPECT_EQ(engine::FitInside({450, 975}, {1920, 1080}), glm::ivec2(450, 975));
    EXPECT_EQ(engine::FitInside({450, 975}, {1366, 702}), glm::ivec2(324, 702));
    EXPECT_EQ(engine::FitInside({1000, 500}, {500, 1000}), glm::ivec2(500, 250));
}

TEST(RenderFramePacerTest, FramesStartAtEvenIntervalsAndLateFramesDoNotCatchUp) {
    engine::FramePacer pacer;
    EXPECT_EQ(pacer.DelayAfterFrame(0.0), 0.0) << "no limit by default";
    pacer.SetTargetRate(50);  // 20 ms a frame
    EXPECT_NEAR(pacer.DelayAfterFrame(1.000), 0.020, 1e-9);
    // The frame after the wait took 5 ms: wait out the rest of its 20 ms.
    EXPECT_NEAR(pacer.DelayAfterFrame(1.025), 0.015, 1e-9);
    // A 100 ms hitch: no wait, and the next frame is paced from the hitch, not rushed.
    EXPECT_EQ(pacer.DelayAfterFrame(1.140), 0.0);
    EXPECT_NEAR(pacer.DelayAfterFrame(1.150), 0.010, 1e-9);
}

// The game's own window size, hidden, without vertical sync: what the window tests start from.
std::unique_ptr<engine::Window> HiddenPortraitWindow(std::string& error) {
    engine::WindowOptions options;
    options.size = {450, 975};
    options.hidden = true;
    options.vsync = false;
    return engine::Window::Open(options, error);
}

TEST(RenderScreenTest, HeadlessScreenKeepsTheAskedResolutionButNotFullScreenUnlessAllowed) {
    engine::Screen screen(nullptr, {450, 975});
    EXPECT_EQ(screen.Size(), glm::ivec2(450, 975));
    screen.SetResolution(720, 1560, true);
    EXPECT_EQ(screen.Size(), glm::ivec2(720, 1560));
    EXPECT_FALSE(screen.Fullscreen());
    screen.AllowFullscreen(true);
    screen.SetResolution(720, 1560, true);
    EXPECT_TRUE(screen.Fullscreen());
    screen.SetTargetFrameRate(120);
    EXPECT_EQ(screen.TargetFrameRate(), 120);
}

TEST(RenderScreenTest, WindowedResolutionKeepsItsWidthAndTakesTheWindowsAspect) {
    std::string error;
    auto window = HiddenPortraitWindow(error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(450, 975));
    engine::Screen screen(window.get(), {1, 1});
    EXPECT_EQ(screen.Size(), glm::ivec2(450, 975));
    screen.SetResolution(720, 1000, true);
    EXPECT_EQ(screen.Size(), glm::ivec2(720, 1560));
    EXPECT_FALSE(window->Fullscreen());
}

// The window dragged to an odd size, then shrunk to nothing (minimised): frames follow its shape
// and the scene stays where it belongs, with no padding or stride trouble in between.
TEST(RenderScreenTest, WindowResizedToOddSizesAndToNothingKeepsDrawing) {
    std::string error;
    auto window = HiddenPortraitWindow(error);
    ASSERT_TRUE(window) << error;
    engine::ManualClock clock;
    engine::World world(clock);
    auto& camera = world.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 0, -6});
    camera.AddComponent<engine::Camera>().clearColor = engine::Color{0.3f, 0.5f, 0.7f, 1};
    auto paint = std::make_shared<engine::Material>();
    paint->color = engine::Color{0.9f, 0.1f, 0.1f, 1};
    paint->unlit = true;
    world.CreateObject("Box").AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh(engine::PrimitiveShape::Box), paint);
    engine::Screen screen(window.get(), {1, 1});
    auto renderer = engine::SceneRenderer::Create(world, window.get(), &screen, error);
    ASSERT_TRUE(renderer) << error;
    clock.Advance(1.0 / 60);
    world.RunFrame();

    for (glm::ivec2 size :
         {glm::ivec2(333, 517), glm::ivec2(201, 1), glm::ivec2(0, 0), glm::ivec2(451, 977)}) {
        SDL_SetWindowSize(window->Handle(), size.x, size.y);
        renderer->RenderFrame(1.0f);
        const glm::ivec2 drawable = window->DrawableSize();
        if (drawable.x > 0 && drawable.y > 0) {
            // A shape outside the phones' and tablets' keeps the nearest of theirs (and bars).
            const float aspect = float(drawable.x) / float(drawable.y);
            const glm::ivec2 frameSize = renderer->GetRenderer().FrameSize();
            if (aspect >= engine::Screen::kNarrowestAspect && aspect <= engine::Screen::kWidestAspect) {
                EXPECT_EQ(frameSize, drawable) << size.x << "x" << size.y;
            } else {
                EXPECT_EQ(frameSize.x, drawable.x) << size.x << "x" << size.y;
                EXPECT_NEAR(
                    float(frameSize.x) / float(frameSize.y),
                    std::clamp(aspect, engine::Screen::kNarrowestAspect, engine::Screen::kWidestAspect),
                    0.01f)
                    << size.x << "x" << size.y;
            }
            EXPECT_EQ(renderer->GetRenderer().FrameInWindow(), frameSize == drawable)
                << "a frame of the window's size is drawn straight into it, any other scaled in";
            // Read back after it was presented: drawn again offscreen from the same state.
            const engine::Image frame = renderer->ReadFrame();
            EXPECT_TRUE(testing_support::PixelNear(frame, frame.width / 2, frame.height / 2, paint->color));
        }
    }
    screen.SetResolution(720, 1000, false);
    renderer->RenderFrame(1.0f);
    const glm::ivec2 drawable = window->DrawableSize();
    EXPECT_EQ(renderer->GetRenderer().FrameSize(),
              glm::ivec2(720, int(float(drawable.y) * 720.0f / float(drawable.x))))
        << "the asked width, the window's shape";
}

// A window dragged wide (or tall) beyond any phone's shape: the game keeps its portrait layout
// at the nearest shape it is made for and the window shows it with bars, never stretched; the
// program is told the window's new size so the next start can open at it.
TEST(RenderScreenTest, AWindowOfAnyShapeKeepsThePortraitLayoutAndReportsItsSize) {
    std::string error;
    auto window = HiddenPortraitWindow(error);
    ASSERT_TRUE(window) << error;
    engine::Screen screen(window.get(), {1, 1});
    std::vector<glm::ivec2> told;
    screen.SetResizeListener([&](glm::ivec2 size) { told.push_back(size); });
    screen.SetResolution(720, 1560, false);
    EXPECT_TRUE(told.empty()) << "nothing changed yet";

    const struct {
        glm::ivec2 window;
        glm::ivec2 render;
    } cases[] = {
        {{1200, 600}, {720, 960}},   // landscape: a tablet's 3:4
        {{300, 1400}, {720, 1680}},  // taller than any phone: 9:21
        {{450, 900}, {720, 1440}},   // a phone's 1:2 as it is
    };
    int checked = 0;
    for (const auto& c : cases) {
        SDL_SetWindowSize(window->Handle(), c.window.x, c.window.y);
        screen.OnWindowResized();
        if (window->Size() != c.window) continue;  // a window manager that would not have it
        ++checked;
        EXPECT_EQ(screen.Size(), c.render) << c.window.x << "x" << c.window.y;
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), c.window);
    }
    EXPECT_GT(checked, 0) << "no window size was taken";
    const size_t count = told.size();
    screen.OnWindowResized();
    EXPECT_EQ(told.size(), count) << "the same size is not told twice";
}

}  // namespace
