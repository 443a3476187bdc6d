/*
 * Renders the driving screen over a street scene and checks single pixels and small areas of the
 * frame against the panel, bar and pill colours. Each test sets values on the interface model,
 * lets the fade run its course, takes a screenshot and probes it at fixed canvas positions. The
 * probes depend on the prefab's layout, so moving a panel or resizing a bar means working out the
 * coordinates again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "city/ui/ModelCityUI.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/registry/ObservableService.h"
#include "economy/balance/ModelBalance.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/ModelGarage.h"
#include "presentation/ScreenshotSupport.h"
#include "tests/city/CityUiBackdrop.h"

namespace city_tests {
namespace {

using KelCommon::Core::ObservableService;
using presentation_testing::Near;
using presentation_testing::PixelAt;
using presentation_testing::PixelsUnlike;

// Reference colours of the interface. Near compares one pixel with them, while PixelsUnlike counts
// the pixels of an area that differ, which shows that text or a sprite was drawn without tying the
// test to its glyphs.
const glm::ivec3 kNavyPanel{29, 43, 63};
const glm::ivec3 kYellow{255, 198, 41};
const glm::ivec3 kGreen{47, 179, 107};
const glm::ivec3 kWhite{255, 255, 255};

// The driving screen over the street, with 1 250 coins, a quarter of a tank and three
// quarters of the car's durability.
class CityHudScreenshot : public CityBackdrop {
protected:
    // The balance and garage values are written before the prefab is made, so the interface comes
    // up with them already in place.
    CityHudScreenshot() {
        balance->Observable().SetValue(1250);
        garage->Gas().SetValue(10.0f);
        garage->Gear().SetValue(6.0f);
        EXPECT_NE(w.world.Instantiate("ui_city"), nullptr);
        hud = &w.Get<City::UI::ModelCityUI>("CityHud");
        w.Frame();
    }

    // Must stay above the two pointers, which are initialised from it. It is also destroyed before
    // the world, which belongs to the base class.
    DrivingEconomy economy{"hud_shot_cab"};
    KelCommon::Utils::Balance::ModelBalance* const balance = economy.balance.get();
    Core::Garage::ModelGarage* const garage = economy.garage.get();
    City::UI::ModelCityUI* hud = nullptr;
};

TEST_F(CityHudScreenshot, ATimedRideShowsCoinsBarsTheMessageAndTheCountdown) {
    // Taken before Show, as proof that the navy found later at the same spot comes from the
    // interface and not from the street behind it.
    const engine::Image before = Screenshot("city_hud_hidden");
    hud->Show();
    hud->CustomerMessage().SetValue("请快速行驶");
    hud->TimerVisible().SetValue(true);
    hud->TimerCounter().SetValue("01:05");
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("city_hud_timed");
    ASSERT_EQ(shot.width, presentation_testing::kScreen.x);
    // Canvas units from the bottom-left; the screen is 1560 high, so the top band is near 1500.
    EXPECT_FALSE(Near(PixelAt(before, 60, 1450), kNavyPanel, 16)) << "the hidden screen draws nothing";
    EXPECT_TRUE(Near(PixelAt(shot, 60, 1450), kNavyPanel, 16)) << "the coins pill";
    EXPECT_GT(PixelsUnlike(shot, {60, 1444, 230, 72}, kNavyPanel), 400) << "the cash sprite and 1250";
    EXPECT_TRUE(Near(PixelAt(shot, 660, 1420), kNavyPanel, 16)) << "the car panel";
    // The car panel spans x 320..700, its bars x 436..672: fuel on the upper row, durability below.
    EXPECT_TRUE(Near(PixelAt(shot, 450, 1490), kYellow)) << "fuel at its start";
    // The bar is 236 wide, so a quarter of it ends at 436 + 59 = 495: x = 450 lies inside the fill
    // and 600 beyond it.
    EXPECT_FALSE(Near(PixelAt(shot, 600, 1490), kYellow)) << "a quarter of a tank stops well short";
    // Three quarters of 236 is 177, so the green ends at x = 613, between the probes at 560 and
    // 660.
    EXPECT_TRUE(Near(PixelAt(shot, 560, 1438), kGreen)) << "three quarters of the durability";
    EXPECT_FALSE(Near(PixelAt(shot, 660, 1438), kGreen));
    EXPECT_GT(PixelsUnlike(shot, {346, 1474, 80, 32}, kNavyPanel), 60) << "the FUEL caption";
    // The message pill, white with dark text, and the yellow countdown pill (x 225..495) with its digits.
    EXPECT_TRUE(Near(PixelAt(shot, 110, 1344), kWhite)) << "the message pill";
    EXPECT_GT(PixelsUnlike(shot, {200, 1314, 320, 60}, kWhite), 300) << "the message";
    EXPECT_TRUE(Near(PixelAt(shot, 478, 1248), kYellow)) << "the countdown pill";
    EXPECT_GT(PixelsUnlike(shot, {300, 1220, 160, 64}, kYellow), 300) << "the digits";
    // The pill ends at x = 495, so a yellow pixel at 600 would mean it had stretched.
    EXPECT_FALSE(Near(PixelAt(shot, 600, 1248), kYellow)) << "the pill is no wider than the countdown";
}

TEST_F(CityHudScreenshot, ACarefulRideShowsTheDamageBarAndADamageBarPastEmptyDrawsNoFill) {
    hud->Show();
    hud->CustomerMessage().SetValue("请安全行驶");
    hud->DamageBarVisible().SetValue(true);
    hud->DamageBarProgress().SetValue(0.5f);
    w.RunFor(0.4);
    const engine::Image half = Screenshot("city_hud_careful");
    // Bar from x 140 + 170 = 310 to 546 on screen, at height 1560 - 312 = 1248.
    EXPECT_TRUE(Near(PixelAt(half, 160, 1248), kNavyPanel, 16)) << "the damage pill";
    EXPECT_TRUE(Near(PixelAt(half, 330, 1248), kGreen)) << "the bar's start";
    EXPECT_TRUE(Near(PixelAt(half, 420, 1248), kGreen)) << "the first half";
    // Half of the 236 wide bar ends at x = 428, so 420 is still green and 500 is not.
    EXPECT_FALSE(Near(PixelAt(half, 500, 1248), kGreen)) << "the spent half";
    EXPECT_GT(PixelsUnlike(half, {164, 1232, 130, 32}, kNavyPanel), 60) << "the CAREFUL caption";
    // This point lies inside the countdown pill's span of 225 to 495, at its height, so yellow
    // here would mean the timer was showing.
    EXPECT_FALSE(Near(PixelAt(half, 250, 1248), kYellow)) << "no countdown on a careful ride";

    // A negative share must count as empty. The two probes below sit near either end of the bar,
    // so a fill drawn from the wrong side would be caught as well.
    hud->DamageBarProgress().SetValue(-0.3f);
    w.Frame();
    const engine::Image spent = Screenshot("city_hud_careful_spent");
    EXPECT_FALSE(Near(PixelAt(spent, 330, 1248), kGreen)) << "a share below nothing draws no bar";
    EXPECT_FALSE(Near(PixelAt(spent, 540, 1248), kGreen));
}

}  // namespace
}  // namespace city_tests
