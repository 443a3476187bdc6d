/*
 * Renders the recharge offer window over the city backdrop and checks it by sampling pixels. One
 * shot is taken with the window loaded but closed and one after the offer opens, so the first
 * serves as the baseline for the dimming and shows that a closed window leaves no trace. Flat
 * areas are compared with a fixed colour, while text is detected by counting pixels that differ
 * from its background.
 */
#include <gtest/gtest.h>

#include "city/recharge/ModelRechargeOffer.h"
#include "core/interfaces/RechargeOfferArgs.h"
#include "engine/base/Trackable.h"
#include "presentation/ScreenshotSupport.h"
#include "tests/city/CityUiBackdrop.h"

namespace city_tests {
namespace {

using City::RechargeOffer::RechargeOfferCallback;
using presentation_testing::Near;
using presentation_testing::PixelAt;
using presentation_testing::PixelsUnlike;

class NobodyAnswers final : public KelCommon::Core::ISignalHandler<RechargeOfferCallback>,
                            public engine::Trackable {
public:
    void Signal(const RechargeOfferCallback&) override {}
};

using RechargeOfferScreenshot = CityBackdrop;

// The window is 620 × 720 about (360, 790): band 1000..1150, prompt about 918, and the pay,
// watch and end buttons centred at 776, 652 and 528, each 480 × 100.
TEST_F(RechargeOfferScreenshot, TheOfferDimsTheStreetAndShowsReasonPriceAndThreeChoices) {
    ASSERT_NE(w.world.Instantiate("ui_recharge"), nullptr);
    w.Frames(3);
    const engine::Image before = Screenshot("recharge_closed");
    // Show needs a handler for the answer, but no button is pressed here, so an empty one is
    // enough.
    NobodyAnswers context;
    w.Get<City::RechargeOffer::ModelRechargeOffer>("RechargeOffer")
        .Show(context, City::RechargeOffer::RechargeOfferArgs{10, "燃料耗尽"});
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("recharge_open");

    const glm::ivec3 street = PixelAt(before, 20, 200);
    const glm::ivec3 dimmed = PixelAt(shot, 20, 200);
    // Comparing the summed channels with three quarters of the closed shot makes this independent
    // of the street's colour: a sum of 400 must fall below 300.
    EXPECT_LT(dimmed.x + dimmed.y + dimmed.z, (street.x + street.y + street.z) * 3 / 4)
        << "the street is dimmed";
    EXPECT_FALSE(Near(PixelAt(before, 150, 776), {47, 179, 107})) << "closed, it draws nothing";
    EXPECT_FALSE(Near(PixelAt(before, 360, 464), {255, 255, 255}, 4)) << "closed, it draws nothing";

    EXPECT_TRUE(Near(PixelAt(shot, 80, 1080), {255, 198, 41})) << "the band";
    EXPECT_GT(PixelsUnlike(shot, {200, 1030, 320, 90}, {255, 198, 41}), 400) << "the reason in the band";
    EXPECT_TRUE(Near(PixelAt(shot, 80, 920), {255, 255, 255})) << "the white body";
    EXPECT_GT(PixelsUnlike(shot, {90, 870, 540, 100}, {255, 255, 255}), 500) << "the prompt";
    const struct {
        const char* name;
        int y;
        glm::ivec3 colour;
    } buttons[] = {
        {"pay", 776, {47, 179, 107}}, {"watch", 652, {255, 198, 41}}, {"end", 528, {140, 151, 171}}};
    for (const auto& button : buttons) {
        // The buttons span x 120 to 600, so 150 and 570 lie 30 inside either edge, clear of the
        // caption area sampled from 220 to 500.
        EXPECT_TRUE(Near(PixelAt(shot, 150, button.y), button.colour)) << button.name;
        EXPECT_TRUE(Near(PixelAt(shot, 570, button.y), button.colour)) << button.name;
        EXPECT_GT(PixelsUnlike(shot, {220, button.y - 25, 280, 50}, button.colour), 300)
            << button.name << " caption";
    }
    EXPECT_TRUE(Near(PixelAt(shot, 360, 464), {255, 255, 255})) << "a margin below the last button";
}

}  // namespace
}  // namespace city_tests
