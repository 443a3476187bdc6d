#include <gtest/gtest.h>

#include "presentation/ScreenshotSupport.h"
#include "tests/city/CityUiBackdrop.h"

namespace city_tests {
namespace {

using presentation_testing::Near;
using presentation_testing::PixelAt;
using presentation_testing::PixelsUnlike;

using ZoneScreenshot = CityBackdrop;

// The entrance before the depot's door, from the street: its yellow ring on the pavement, its
// posts, and the board whose yellow GARAGE reads from the street side.
TEST_F(ZoneScreenshot, TheGarageEntranceShowsItsRingPostsAndSignFromTheStreet) {
    w.Frame();
    const engine::Image shot = Screenshot("zone_garage");
    const glm::ivec3 yellow{240, 190, 40};
    EXPECT_TRUE(Near(PixelAt(shot, 30, 660), yellow, 40)) << "the ring's near edge";
    EXPECT_TRUE(Near(PixelAt(shot, 220, 900), yellow, 40)) << "the left post";
    EXPECT_TRUE(Near(PixelAt(shot, 662, 800), yellow, 40)) << "the right post";
    const glm::ivec3 board = PixelAt(shot, 240, 1065);
    EXPECT_LT(board.x + board.y + board.z, 200) << "the dark board";
    EXPECT_GT(PixelsUnlike(shot, {300, 1040, 250, 50}, board), 1500) << "the sign's letters";

    w.world.Find("GarageZone")->Destroy();
    w.Frame();
    const engine::Image without = Screenshot("zone_garage_gone");
    EXPECT_FALSE(Near(PixelAt(without, 30, 660), yellow, 40)) << "the ring was the entrance's";
    EXPECT_LT(PixelsUnlike(without, {300, 1040, 250, 50}, board), 300) << "so was the sign";
}

}  // namespace
}  // namespace city_tests
