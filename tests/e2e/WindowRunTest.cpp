#include <gtest/gtest.h>

#include <string>

#include "e2e/ProgramRun.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/ImageFile.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

namespace {

// A windowed start (on SDL's offscreen video) after the player left the window at `stored`:
// the size of the frame it draws, which is what a screenshot holds.
engine::Image FrameAfterStart(e2e::ProgramRun& run, const std::string& stored) {
    engine::SqlitePrefStore(run.Prefs()).SetString("__window_size", stored);
    testing_support::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    const auto shot = run.dir / "frame.png";
    EXPECT_EQ(run.Run({"--scene", "sandbox", "--frames", "3", "--screenshot", shot.string()}), 0);
    engine::Image image;
    std::string error;
    EXPECT_TRUE(engine::ReadImage(shot.string(), image, error)) << error;
    return image;
}

TEST(WindowRun, TheWindowOpensAtTheSizeItWasLeftAtAndKeepsAPortraitFrame) {
    e2e::ProgramRun run;
    const engine::Image tall = FrameAfterStart(run, "300x600");
    EXPECT_EQ(tall.width, 300);
    EXPECT_EQ(tall.height, 600);

    // Left wide: the frame keeps a tablet's 3:4 and the window shows it between bars.
    const engine::Image wide = FrameAfterStart(run, "1000x600");
    ASSERT_GT(wide.height, 0);
    EXPECT_NEAR(float(wide.width) / float(wide.height), 0.75f, 0.01f) << wide.width << "x" << wide.height;
}

TEST(WindowRun, ABrokenSavedSizeIsNamedAndTheUsualSizeUsed) {
    e2e::ProgramRun run;
    testing_support::LogCapture log;
    const engine::Image frame = FrameAfterStart(run, "12x");
    EXPECT_TRUE(log.Contains("the saved __window_size does not read: window size \"12x\""));
    EXPECT_EQ(frame.width, 450);
    EXPECT_EQ(frame.height, 975);
}

}  // namespace
