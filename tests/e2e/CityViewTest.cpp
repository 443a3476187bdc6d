#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "e2e/ProgramRun.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/ImageFile.h"
#include "support/LogCapture.h"

namespace {

// Pixels of the taxi's paint and of its tail lights in a frame, told apart from the town's
// facades by their hue (shading keeps the ratios of the channels).
struct TaxiPixels {
    int paint = 0;
    int tailLights = 0;
    int total = 0;
};

TaxiPixels CountTaxi(const engine::Image& image) {
    TaxiPixels count;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const float r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
        ++count.total;
        if (r > 150 && g > 0.7f * r && b < 0.35f * r) ++count.paint;
        if (r > 120 && g < 0.45f * r && b < 0.45f * r) ++count.tailLights;
    }
    return count;
}

// The taxi parked hard against a building, the building behind it, on its left, on its right
// and ahead: the camera always shows the car from outside (its paint and both tail lights, not
// a screen filled with the inside of the car or of the building). The first block east of the
// tutorial town's depot has a building along its west side.
TEST(CityView, TheTaxiStaysInSightParkedAgainstABuildingOnEverySide) {
    const struct {
        const char* side;
        double x, yaw;
    } cases[] = {{"behind", 31.4, -90}, {"left", 31.6, 0}, {"right", 31.6, 180}, {"ahead", 31.4, 90}};
    e2e::ProgramRun run;
    std::vector<nlohmann::json> commands{e2e::Cmd("seconds", {{"s", 2}})};
    for (const auto& c : cases) {
        commands.push_back(
            e2e::Cmd("teleport",
                     {{"path", "StarterCab"}, {"position", {c.x, 0.6, -2.0}}, {"rotation", {0, c.yaw, 0}}}));
        commands.push_back(e2e::Cmd("seconds", {{"s", 3}}));
        commands.push_back(
            e2e::Cmd("screenshot", {{"path", (run.dir / (std::string(c.side) + ".png")).string()}}));
    }
    ASSERT_EQ(run.Run({"--headless", "--drive"}, commands), 0);
    for (const auto& reply : run.replies) ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        engine::Image image;
        std::string error;
        ASSERT_TRUE(engine::ReadImage((run.dir / (std::string(c.side) + ".png")).string(), image, error))
            << error;
        const TaxiPixels taxi = CountTaxi(image);
        EXPECT_GT(taxi.paint, taxi.total / 200) << "the taxi's paint is in sight";
        EXPECT_LT(taxi.paint, taxi.total / 3) << "not a screen filled with it from the inside";
        EXPECT_GT(taxi.tailLights, 40) << "its tail lights face the camera";
    }
}

glm::vec3 PositionOf(const nlohmann::json& reply) {
    const auto& p = reply.at("position");
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The pause key from outside: the program past its tutorial, the bot driving in town. Escape
// stops the drive where it is (the taxi and the traffic stand still while real seconds pass),
// P lets it go on.
TEST(CityView, EscapePausesTheDriveAndPGoesOn) {
    e2e::ProgramRun run;
    {
        engine::SqlitePrefStore store(run.Prefs());
        store.SetInt("CurLevel", 1);
        store.SetInt("TutorialState", 2);
    }
    const std::vector<nlohmann::json> commands{e2e::Cmd("seconds", {{"s", 30}}),
                                               e2e::Cmd("key", {{"key", "Escape"}}),
                                               e2e::Cmd("frames", {{"n", 5}}),
                                               e2e::Cmd("transform", {{"path", "StarterCab"}}),
                                               e2e::Cmd("transform", {{"path", "Traffic Car"}}),
                                               e2e::Cmd("seconds", {{"s", 2}}),
                                               e2e::Cmd("transform", {{"path", "StarterCab"}}),
                                               e2e::Cmd("transform", {{"path", "Traffic Car"}}),
                                               e2e::Cmd("key", {{"key", "P"}}),
                                               e2e::Cmd("seconds", {{"s", 3}}),
                                               e2e::Cmd("transform", {{"path", "StarterCab"}})};
    testing_support::LogCapture log;
    ASSERT_EQ(run.Run({"--headless", "--drive", "--autopilot", "--fsm-log"}, commands), 0);
    ASSERT_EQ(run.replies.size(), commands.size());
    for (const auto& reply : run.replies) ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    EXPECT_TRUE(log.Contains("=> SGameCityPause"));
    EXPECT_TRUE(log.Contains("<= resume"));
    EXPECT_LT(glm::distance(PositionOf(run.replies[3]), PositionOf(run.replies[6])), 0.01f)
        << "the taxi stands";
    EXPECT_LT(glm::distance(PositionOf(run.replies[4]), PositionOf(run.replies[7])), 0.01f)
        << "the traffic stands";
    EXPECT_GT(glm::distance(PositionOf(run.replies[6]), PositionOf(run.replies[10])), 1.0f)
        << "the bot drives on";
}

}  // namespace
