#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/ProgramRun.h"
#include "engine/render/ImageFile.h"
#include "support/LogCapture.h"

using e2e::Cmd;

namespace {

float Z(const nlohmann::json& transformReply) { return transformReply["position"][2].get<float>(); }

}  // namespace

// The driver drives the sandbox car forward as a stick would: it rolls through the gate's
// trigger once, and the north wall stops it.
TEST(SandboxRun, TheDriverDrivesTheCarThroughTheGateIntoTheWall) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    int code = run.Run({"--headless", "--scene", "sandbox", "--drive"},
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
    ASSERT_EQ(run.Run({"--headless", "--scene", "sandbox", "--frames", "120", "--window", "225x488", "--screenshot",
                       shot.string()}),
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

TEST(SandboxRun, AMissingSceneIsAnErrorNotACrash) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    EXPECT_EQ(run.Run({"--headless", "--scene", "no_such_scene", "--frames", "1"}), 1);
    EXPECT_TRUE(log.Contains("cannot load the scene \"no_such_scene\""));
}
