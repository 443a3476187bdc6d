#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/ProgramRun.h"
#include "engine/render/ImageFile.h"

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
        commands.push_back(e2e::Cmd("teleport", {{"path", "StarterCab"}, {"position", {c.x, 0.6, -2.0}},
                                                 {"rotation", {0, c.yaw, 0}}}));
        commands.push_back(e2e::Cmd("seconds", {{"s", 3}}));
        commands.push_back(e2e::Cmd("screenshot", {{"path", (run.dir / (std::string(c.side) + ".png")).string()}}));
    }
    ASSERT_EQ(run.Run({"--headless", "--drive"}, commands), 0);
    for (const auto& reply : run.replies) ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        engine::Image image;
        std::string error;
        ASSERT_TRUE(engine::ReadImage((run.dir / (std::string(c.side) + ".png")).string(), image, error)) << error;
        const TaxiPixels taxi = CountTaxi(image);
        EXPECT_GT(taxi.paint, taxi.total / 200) << "the taxi's paint is in sight";
        EXPECT_LT(taxi.paint, taxi.total / 3) << "not a screen filled with it from the inside";
        EXPECT_GT(taxi.tailLights, 40) << "its tail lights face the camera";
    }
}

}  // namespace
