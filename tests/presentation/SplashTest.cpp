/*
 * Tests the splash screen through the ISplashscreen service it registers. Show sets the message,
 * makes the cover visible and calls a continuation 0.3 s of real time later; the cover stays up
 * until Hide. The last test adds a renderer with a hidden window and checks that Show also starts
 * its warm-up, which then advances frame by frame.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "core/registry/ObservableService.h"
#include "engine/device/Window.h"
#include "engine/render/SceneRenderer.h"
#include "presentation/splash/ModelSplashscreen.h"

namespace presentation_testing {
namespace {

using Core::UI::ISplashscreen;
using Core::UI::ModelSplashscreen;

// Shared by both fixtures. The service is looked up right after the spawn, and the frame that
// follows lets the component start before a test calls Show.
struct SplashWorld {
    SplashWorld() {
        w.Spawn(R"({"name": "Splash", "components": [{"type": "ModelSplashscreen"}]})");
        splash = KelCommon::Core::ObservableService<ISplashscreen>::Instance();
        w.Frame();
    }
    PresentationWorld w;
    ISplashscreen* splash = nullptr;
};

struct SplashFixture : ::testing::Test, SplashWorld {};

TEST_F(SplashFixture, CallsBackAfterThreeTenthsOfASecondWhileTheGameIsPaused) {
    ASSERT_NE(splash, nullptr);
    auto& model = w.Get<ModelSplashscreen>("Splash");
    // Stops game time only; the manual clock goes on, so a delay counted in scaled time would
    // never end.
    w.world.GetTime().SetTimeScale(0.0f);
    const double shownAt = w.clock.RealSeconds();
    // A negative value means not called yet, which the check at 0.28 s relies on.
    double calledAt = -1;
    splash->Show("LOADING", [&] { calledAt = w.clock.RealSeconds(); });
    EXPECT_TRUE(model.Visible.Value());
    EXPECT_EQ(model.Message.Value(), "LOADING");
    w.RunFor(0.28);
    EXPECT_LT(calledAt, 0);
    w.RunFor(0.05);
    // The callback can only run during a frame, so it may come up to one frame off 0.3 s.
    EXPECT_NEAR(calledAt - shownAt, 0.3, 1.0 / 60.0 + 1e-9);
    EXPECT_TRUE(model.Visible.Value()) << "only Hide takes it down";
    splash->Hide();
    EXPECT_FALSE(model.Visible.Value());
}

TEST_F(SplashFixture, ASecondShowRunsBothContinuationsAndNoneIsFine) {
    int calls = 0;
    splash->Show("LOADING", [&] { ++calls; });
    w.Frame();
    splash->Show("ENTERING GARAGE", [&] { calls += 10; });
    // An empty continuation must neither fail nor push out the two that are still waiting.
    splash->Show("ENTERING GARAGE", nullptr);
    w.RunFor(0.5);
    // The weights 1 and 10 tell the continuations apart: 11 means that each ran once.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(w.Get<ModelSplashscreen>("Splash").Message.Value(), "ENTERING GARAGE");
}

// The frames under the cover are where the graphics driver builds its code for the next scene's
// draws (see engine/render/PipelineWarmUp.h): putting the cover up starts it, one kind a frame.
// The window (its graphics context) outlives the world and the renderer in it.
struct SplashOverFramesFixture : ::testing::Test {
    static std::unique_ptr<engine::Window> HiddenWindow() {
        engine::WindowOptions options;
        options.size = {64, 64};
        options.hidden = true;
        options.vsync = false;
        std::string error;
        auto window = engine::Window::Open(options, error);
        // A function that returns a value cannot use ASSERT, so the failure is noted here and the
        // test itself stops on a null window.
        EXPECT_TRUE(window) << error;
        return window;
    }
    // Members are destroyed in reverse order, so being declared first keeps the window alive until
    // last. The reference and pointer below are taken from splashed and must come after it.
    std::unique_ptr<engine::Window> window = HiddenWindow();
    SplashWorld splashed;
    PresentationWorld& w = splashed.w;
    ISplashscreen* splash = splashed.splash;
};

TEST_F(SplashOverFramesFixture, ShowingItHasTheRendererBuildItsDrawingCodeBehindIt) {
    ASSERT_TRUE(window);
    std::string error;
    auto made = engine::SceneRenderer::Create(w.world, nullptr, nullptr, error);
    ASSERT_TRUE(made) << error;
    engine::SceneRenderer& renderer = w.world.AddSystem(std::move(made));
    w.Frame();
    EXPECT_EQ(renderer.WarmUp().StepsMade(), 0) << "nothing before the cover";

    splash->Show("LOADING", nullptr);
    EXPECT_TRUE(renderer.WarmUp().Running());
    const int frames = engine::PipelineWarmUp::kFramesBeforeFirstStep + engine::PipelineWarmUp::kSteps;
    for (int frame = 1; frame <= frames; ++frame) {
        w.Frame();
        // The count stays at 0 through the waiting frames, is 1 on the frame after them and
        // reaches kSteps on the last.
        EXPECT_EQ(renderer.WarmUp().StepsMade(),
                  std::max(0, frame - engine::PipelineWarmUp::kFramesBeforeFirstStep));
    }
    EXPECT_FALSE(renderer.WarmUp().Running()) << "all made within the cover's 0.3 s";
}

}  // namespace
}  // namespace presentation_testing
