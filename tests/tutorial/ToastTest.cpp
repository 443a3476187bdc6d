/*
 * Exercises the toast model without rendering: which text it holds and when it goes away again.
 * Messages go in through the registered interface, while the results are read straight from the
 * model's Visible and Message. The fixture also listens to Visible and notes the real time of each
 * false, so the tests can measure how long a toast stayed up.
 */
#include <gtest/gtest.h>

#include "core/registry/ObservableService.h"
#include "presentation/PresentationWorld.h"
#include "tutorial/toast/ModelToast.h"
#include "tutorial/toast/ToastComponents.h"

namespace {

using presentation_testing::PresentationWorld;
using Toast::ModelToast;

struct ToastFixture : ::testing::Test {
    ToastFixture() {
        Toast::RegisterToastComponents(w.world.Factory());
        w.Spawn(R"({"name": "Toast", "components": [{"type": "ModelToast"}]})");
        toast = &w.Get<ModelToast>("Toast");
        toast->Visible.Listeners().Add([this](const bool& v) {
            if (!v) hiddenAt.push_back(w.clock.RealSeconds());
        });
        w.Frame();
    }
    // Shows through the registry, as callers do.
    void Show(const std::string& message, float duration) {
        KelCommon::Core::ObservableService<Toast::IToast>::Try(
            [&](Toast::IToast& t) { t.Show(message, duration); });
    }
    PresentationWorld w;
    ModelToast* toast;
    std::vector<double> hiddenAt;
};

TEST_F(ToastFixture, StaysUpForItsDurationOrTheDefaultWhenNoneIsGiven) {
    const struct {
        float duration;
        double expected;
    } cases[] = {{0.0f, 3.0}, {-1.0f, 3.0}, {1.5f, 1.5}};
    for (const auto& c : cases) {
        // The list gathers across cases, and the count of exactly one below holds only from an
        // empty start.
        hiddenAt.clear();
        const double shownAt = w.clock.RealSeconds();
        Show("\u2FA6\u5E01\u4E0D\u2F9C", c.duration);
        EXPECT_TRUE(toast->Visible.Value());
        EXPECT_EQ(toast->Message.Value(), "\u2FA6\u5E01\u4E0D\u2F9C");
        w.RunFor(c.expected - 0.05);
        EXPECT_TRUE(toast->Visible.Value()) << "duration " << c.duration;
        w.RunFor(0.1);
        ASSERT_EQ(hiddenAt.size(), 1u) << "duration " << c.duration;
        // The hiding happens during a frame, so it may come up to one 60 Hz frame off the exact
        // time.
        EXPECT_NEAR(hiddenAt[0] - shownAt, c.expected, 1.0 / 60.0 + 1e-9) << "duration " << c.duration;
    }
}

TEST_F(ToastFixture, AnOverlappingToastReplacesTheTextAndTheFirstTimerHidesIt) {
    const double first = w.clock.RealSeconds();
    Show("first", -1);
    w.RunFor(1.0);
    Show("second", -1);
    EXPECT_EQ(toast->Message.Value(), "second");
    // 2.9 s after the first call, just short of its 3 s; the next step reaches 3.1 s, while the
    // second toast is only 2.1 s old.
    w.RunFor(1.9);
    EXPECT_TRUE(toast->Visible.Value());
    w.RunFor(0.2);
    EXPECT_FALSE(toast->Visible.Value()) << "the first call's timer ends the second text early";
    EXPECT_EQ(toast->Message.Value(), "second");
    w.RunFor(1.0);
    // Visible is already false when the second timer fires at 4 s, yet the listener is expected to
    // hear that write too.
    ASSERT_EQ(hiddenAt.size(), 2u) << "the second timer hides it again";
    EXPECT_NEAR(hiddenAt[0] - first, 3.0, 0.02);
    EXPECT_NEAR(hiddenAt[1] - first, 4.0, 0.02);
}

TEST_F(ToastFixture, RunsOnRealTimeWhileTheGameIsPaused) {
    // With the scale at zero, game time stands still, so a timer counting it would never end.
    w.world.GetTime().SetTimeScale(0.0f);
    Show("paused", 1.0f);
    w.RunFor(1.1);
    EXPECT_FALSE(toast->Visible.Value());
}

}  // namespace
