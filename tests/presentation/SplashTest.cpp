#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "core/registry/ObservableService.h"
#include "presentation/splash/ModelSplashscreen.h"

namespace presentation_testing {
namespace {

using Core::UI::ISplashscreen;
using Core::UI::ModelSplashscreen;

struct SplashFixture : ::testing::Test {
    SplashFixture() {
        w.Spawn(R"({"name": "Splash", "components": [{"type": "ModelSplashscreen"}]})");
        splash = KelCommon::Core::ObservableService<ISplashscreen>::Instance();
        w.Frame();
    }
    PresentationWorld w;
    ISplashscreen* splash = nullptr;
};

TEST_F(SplashFixture, CallsBackAfterThreeTenthsOfASecondWhileTheGameIsPaused) {
    ASSERT_NE(splash, nullptr);
    auto& model = w.Get<ModelSplashscreen>("Splash");
    w.world.GetTime().SetTimeScale(0.0f);
    const double shownAt = w.clock.RealSeconds();
    double calledAt = -1;
    splash->Show("LOADING", [&] { calledAt = w.clock.RealSeconds(); });
    EXPECT_TRUE(model.Visible.Value());
    EXPECT_EQ(model.Message.Value(), "LOADING");
    w.RunFor(0.28);
    EXPECT_LT(calledAt, 0);
    w.RunFor(0.05);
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
    splash->Show("ENTERING GARAGE", nullptr);
    w.RunFor(0.5);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(w.Get<ModelSplashscreen>("Splash").Message.Value(), "ENTERING GARAGE");
}

}  // namespace
}  // namespace presentation_testing
