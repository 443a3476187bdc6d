#include <gtest/gtest.h>

#include "GarageUiFixture.h"
#include "garage/ui/ModelGarageUI.h"
#include "garage/ui/ModelIdleGameUI.h"
#include "presentation/ScreenshotSupport.h"

namespace garage_ui_testing {
namespace {

using presentation_testing::Near;
using presentation_testing::PixelAt;
using presentation_testing::PixelsUnlike;

const glm::ivec3 kNavy{29, 43, 63};
const glm::ivec3 kYellow{255, 198, 41};
const glm::ivec3 kGreen{47, 179, 107};
const glm::ivec3 kWhite{255, 255, 255};

// The garage interface over the sandbox scene, with the real economy behind it. Rectangles are
// canvas units from the bottom-left of the 720 × 1560 frame (one unit a pixel).
class GarageUiScreenshotTest : public presentation_testing::ViewFixture {
protected:
    GarageUiScreenshotTest() {
        Garage::RegisterGarageUiComponents(w.world.Factory());
        // The sandbox's own overlays would cover ours: only its scene stays.
        for (const char* overlay : {"Sandbox/Hud", "Sandbox/Hidden"})
            if (engine::SceneObject* object = w.world.Find(overlay)) object->SetActive(false);
        ObservableService<KelCommon::Utils::Balance::IBalance>::Register(&balance);
        ObservableService<Core::Rating::IRating>::Register(&rating);
        ObservableService<Core::IdleGame::IIdleGame>::Register(&idle);
        ObservableService<Core::Game::IGame>::Register(&game);
        level = TestLevel();
        level.ratingTarget = 200.0f;
        idle.Init(level);
        rating.Init(level);
    }

    RecordingGame game;
    KelCommon::Utils::Balance::ModelBalance balance;
    Core::Rating::ModelRating rating;
    Core::IdleGame::ModelIdleGame idle{w.clock};
    Core::LevelLoader::LevelEntry level;
};

TEST_F(GarageUiScreenshotTest, TheHudShowsCoinsRatingAndTheOfficeButtonOverTheScene) {
    const engine::Image before = Screenshot("garage_hud_scene");
    ASSERT_NE(w.world.Instantiate("ui_garage"), nullptr);
    w.Frames(3);
    const engine::Image hidden = Screenshot("garage_hud_hidden");
    EXPECT_EQ(PixelAt(hidden, 100, 1480), PixelAt(before, 100, 1480)) << "hidden, nothing shows";

    balance.Observable().SetValue(1250);
    rating.Update(99);
    w.Get<Garage::UI::ModelGarageUI>("GarageHud").Show();
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("garage_hud");

    // The coin pill (20..310 × 1436..1524): navy, with the cash sprite and the amount on it.
    EXPECT_TRUE(Near(PixelAt(shot, 250, 1446), kNavy, 20)) << "the coin pill";
    EXPECT_GT(PixelsUnlike(shot, {44, 1455, 250, 50}, kNavy), 400) << "the cash sprite and the amount";
    // The rating pill (320..700): star badge, caption, the bar (416..566) just short of half full,
    // and the percentage.
    EXPECT_TRUE(Near(PixelAt(shot, 370, 1460), kYellow, 20)) << "the star badge";
    EXPECT_TRUE(Near(PixelAt(shot, 440, 1464), kYellow, 20)) << "the bar, filled on its left half";
    EXPECT_FALSE(Near(PixelAt(shot, 540, 1464), kYellow, 60)) << "and not on its right half";
    EXPECT_GT(PixelsUnlike(shot, {418, 1484, 120, 26}, kNavy), 80) << "the caption";
    EXPECT_GT(PixelsUnlike(shot, {612, 1460, 80, 40}, kNavy), 120) << "the percentage";
    // The office button below it, yellow with dark ink.
    EXPECT_TRUE(Near(PixelAt(shot, 495, 1380), kYellow, 20)) << "the office button";
    EXPECT_GT(PixelsUnlike(shot, {530, 1365, 120, 30}, kYellow), 150) << "its caption";
    // No next-level button before the level is complete.
    EXPECT_EQ(PixelAt(shot, 160, 1255), PixelAt(before, 160, 1255));

    rating.Update(101);
    w.Frame();
    const engine::Image complete = Screenshot("garage_hud_complete");
    EXPECT_TRUE(Near(PixelAt(complete, 160, 1255), kGreen, 20)) << "the next-level button";
    EXPECT_GT(PixelsUnlike(complete, {200, 1230, 320, 50}, kGreen), 500) << "its caption";
    EXPECT_TRUE(Near(PixelAt(complete, 555, 1464), kYellow, 20)) << "the full bar";
}

TEST_F(GarageUiScreenshotTest, TheIdlePanelShowsItsOffersAndThePileOverTheDimmedScene) {
    const engine::Image before = Screenshot("idle_panel_scene");
    ASSERT_NE(w.world.Instantiate("ui_idle"), nullptr);
    w.Frame();
    idle.Driver().Count().SetValue(4);
    idle.Cashier().LastTicks().SetValue(w.world.GetTime().LocalTicks());
    w.clock.JumpWallClock(30.0);
    auto& panel = w.Get<Garage::UI::ModelIdleGameUI>("IdlePanel");
    panel.Show();
    w.RunFor(0.4);
    const engine::Image shot = Screenshot("idle_panel");

    const glm::ivec3 scene = PixelAt(before, 20, 100);
    const glm::ivec3 dim = PixelAt(shot, 20, 100);
    EXPECT_LT(dim.x + dim.y + dim.z, (scene.x + scene.y + scene.z) / 2) << "the scene is dimmed";
    // The panel (40..680 × 350..1250): yellow band with the title, white body, green offers.
    EXPECT_TRUE(Near(PixelAt(shot, 90, 1200), kYellow, 20)) << "the title band";
    EXPECT_GT(PixelsUnlike(shot, {240, 1135, 240, 60}, kYellow), 300) << "the title";
    EXPECT_TRUE(Near(PixelAt(shot, 60, 800), kWhite, 10)) << "the panel's body";
    for (int y : {990, 820, 650}) {
        EXPECT_TRUE(Near(PixelAt(shot, 120, y), kGreen, 20)) << "the offer at " << y;
        EXPECT_GT(PixelsUnlike(shot, {140, y - 20, 440, 40}, kGreen), 300) << "its text at " << y;
    }
    // The pile: 4 coins a second for 30 seconds, on the yellow collect button.
    ASSERT_EQ(panel.LabelContent.Value(), "Collect 120 coins");
    EXPECT_TRUE(Near(PixelAt(shot, 120, 430), kYellow, 20)) << "the collect button";
    EXPECT_GT(PixelsUnlike(shot, {150, 410, 420, 50}, kYellow), 500) << "its label";

    // Collected, and the drivers all hired: pale placeholders say so, in grey.
    panel.Signal(std::string("collect"));
    idle.Driver().Count().SetValue(idle.Driver().LevelInfo()->countLimit);
    panel.Refresh();
    w.Frame();
    const engine::Image done = Screenshot("idle_panel_done");
    const glm::ivec3 pale{230, 234, 240};
    EXPECT_TRUE(Near(PixelAt(done, 120, 990), pale, 10)) << "no driver offer left";
    EXPECT_GT(PixelsUnlike(done, {140, 970, 440, 40}, pale, 40), 300) << "and it says so";
    EXPECT_TRUE(Near(PixelAt(done, 120, 820), kGreen, 20)) << "the dispatcher offer stays";
    EXPECT_TRUE(Near(PixelAt(done, 120, 430), pale, 10)) << "nothing to collect";
    EXPECT_GT(PixelsUnlike(done, {150, 410, 420, 50}, pale, 40), 300) << "its label";
}

}  // namespace
}  // namespace garage_ui_testing
