#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "e2e/ProgramRun.h"
#include "engine/render/ImageFile.h"
#include "support/LogCapture.h"

using e2e::Cmd;

namespace {

float Z(const nlohmann::json& transformReply) {
    return transformReply["position"][2].get<float>();
}

}  // namespace

// The driver drives the sandbox car forward as a stick would: it rolls through the gate's
// trigger once, and the north wall stops it.
TEST(SandboxRun, TheDriverDrivesTheCarThroughTheGateIntoTheWall) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    int code =
        run.Run({"--headless", "--scene", "sandbox", "--drive"},
                {Cmd("frames", {{"n", 30}}), Cmd("transform", {{"path", "Sandbox/Car"}}),
                 Cmd("stick", {{"x", 0}, {"y", 1}}), Cmd("seconds", {{"s", 6}}),
                 Cmd("transform", {{"path", "Sandbox/Car"}}), Cmd("release"), Cmd("seconds", {{"s", 2}}),
                 Cmd("transform", {{"path", "Sandbox/Car"}}), Cmd("quit")});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(run.replies.size(), 9u);
    for (const auto& reply : run.replies) EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();

    float start = Z(run.replies[1]);
    float driven = Z(run.replies[4]);
    float settled = Z(run.replies[7]);
    EXPECT_GT(driven, start + 15.0f) << "the car moved forward";
    EXPECT_LT(driven, 15.0f) << "the north wall's face is at z = 15";
    EXPECT_NEAR(settled, driven, 1.0f) << "it stays against the wall";

    EXPECT_EQ(log.Count("sandbox: Car entered Gate"), 1);
    EXPECT_EQ(log.Count("sandbox: Car left Gate"), 1);
    EXPECT_TRUE(log.Contains("sandbox: the car hit Wall North"));
}

TEST(SandboxRun, BadCommandsGetAnErrorReplyAndTheRunGoesOn) {
    e2e::ProgramRun run;
    int code = run.Run({"--headless", "--scene", "sandbox", "--drive"},
                       {Cmd("fly"), nlohmann::json::array({1}), Cmd("transform", {{"path", "Nowhere"}}),
                        Cmd("frames", {{"n", 2}})});
    ASSERT_EQ(code, 0);
    ASSERT_EQ(run.replies.size(), 4u);
    EXPECT_EQ(run.replies[0]["error"], "unknown command \"fly\"");
    EXPECT_FALSE(run.replies[1]["ok"].get<bool>());
    EXPECT_EQ(run.replies[2]["error"], "no object at \"Nowhere\"");
    EXPECT_EQ(run.replies[3]["frame"], 2);
}

TEST(SandboxRun, AHeadlessRunEndsWithAScreenshotOfTheLitScene) {
    e2e::ProgramRun run;
    auto shot = run.dir / "sandbox.png";
    ASSERT_EQ(run.Run({"--headless", "--scene", "sandbox", "--frames", "120", "--window", "225x488",
                       "--screenshot", shot.string()}),
              0);
    engine::Image image;
    std::string error;
    ASSERT_TRUE(engine::ReadImage(shot.string(), image, error)) << error;
    ASSERT_EQ(image.width, 225);
    ASSERT_EQ(image.height, 488);
    auto pixel = [&](int x, int y) {
        const unsigned char* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The sky at the top is the fog's pale blue; somewhere in the lower half the taxi is yellow.
    auto sky = pixel(112, 5);
    EXPECT_GT(sky[2], sky[0]);
    EXPECT_GT(sky[2], 180);
    int yellow = 0;
    for (int y = image.height / 2; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            auto c = pixel(x, y);
            if (c[0] > 150 && c[1] > 110 && c[2] < 90) ++yellow;
        }
    EXPECT_GT(yellow, 50);
}

namespace {

struct Picture {
    engine::Image image;
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels in [x0, x1) × [y0, y1) (rows from the top) for which `match` holds.
    template <typename Match>
    int Count(int x0, int y0, int x1, int y1, Match match) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += match(At(x, y)) ? 1 : 0;
        return n;
    }
};

Picture Load(const std::filesystem::path& path) {
    Picture picture;
    std::string error;
    EXPECT_TRUE(engine::ReadImage(path.string(), picture.image, error)) << error;
    return picture;
}

}  // namespace

// The HUD over the sandbox: the status label's text (English, Chinese and the cash sprite) is
// drawn inside its panel, and the disabled magenta canvas draws nothing anywhere.
TEST(SandboxRun, TheHudShowsItsTextAndNothingOfTheDisabledCanvas) {
    e2e::ProgramRun run;
    auto shot = run.dir / "hud.png";
    ASSERT_EQ(run.Run({"--headless", "--scene", "sandbox", "--frames", "30", "--screenshot", shot.string()}),
              0);
    Picture picture = Load(shot);
    ASSERT_EQ(picture.image.width, 450);
    auto bright = [](std::array<int, 3> c) { return std::max({c[0], c[1], c[2]}) > 180; };
    auto panel = [](std::array<int, 3> c) { return c[0] < 60 && c[1] < 70 && c[2] < 100; };
    // The status panel spans x 18..432 and rows 23..141 at this size; its text sits inside.
    EXPECT_GT(picture.Count(60, 40, 390, 125, bright), 400) << "text pixels inside the label";
    EXPECT_GT(picture.Count(20, 25, 60, 135, panel), 1000) << "the panel's own colour around the text";
    auto magenta = [](std::array<int, 3> c) { return c[0] > 200 && c[1] < 60 && c[2] > 200; };
    EXPECT_EQ(picture.Count(0, 0, 450, 975, magenta), 0);
}

// The HUD's button asks for a rewarded advert: its overlay covers the scene, and when the
// countdown ends by itself (headless) the result slot reports "1".
TEST(SandboxRun, TheAdvertButtonShowsARewardedVideoThatPaysOut) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    auto before = run.dir / "before.png";
    auto during = run.dir / "during.png";
    ASSERT_EQ(
        run.Run({"--headless", "--scene", "sandbox", "--drive"},
                {Cmd("frames", {{"n", 10}}), Cmd("screenshot", {{"path", before.string()}}),
                 Cmd("press", {{"path", "Sandbox/Hud/Watch"}}), Cmd("frames", {{"n", 30}}),
                 Cmd("screenshot", {{"path", during.string()}}), Cmd("seconds", {{"s", 6}}), Cmd("quit")}),
        0);
    for (const auto& reply : run.replies) EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    auto yellow = [](std::array<int, 3> c) { return c[0] > 150 && c[1] > 110 && c[2] < 90; };
    EXPECT_GT(Load(before).Count(0, 450, 450, 700, yellow), 500) << "the taxi in plain view";
    EXPECT_LT(Load(during).Count(0, 450, 450, 700, yellow), 20) << "the overlay covers it";
    EXPECT_EQ(log.Count("Advert button: result 1"), 1);
}

TEST(SandboxRun, AMissingSceneIsAnErrorNotACrash) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    EXPECT_EQ(run.Run({"--headless", "--scene", "no_such_scene", "--frames", "1"}), 1);
    EXPECT_TRUE(log.Contains("cannot load the scene \"no_such_scene\""));
}
