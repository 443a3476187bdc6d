#include <gtest/gtest.h>

#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "presentation/ScreenshotSupport.h"
#include "tutorial/TutorialStandIns.h"
#include "tutorial/tutorial/RegisterTutorial.h"

namespace {

using namespace presentation_testing;

struct TutorialView : ViewFixture {
    TutorialView() { Tutorial::RegisterTutorialGuideComponents(w.world.Factory()); }

    Tutorial::ITutorialUI& ShowPanel(const char* message) {
        EXPECT_NE(w.world.Instantiate("ui_tutorial"), nullptr);
        // The panel enters the registry in its OnAlive, so it is looked up only after a frame has
        // run.
        w.Frame();
        auto* panel = KelCommon::Core::ObservableService<Tutorial::ITutorialUI>::Instance();
        EXPECT_NE(panel, nullptr);
        panel->SetMessage(message);
        panel->Show();
        w.RunFor(0.6);
        return *panel;
    }
};

constexpr glm::ivec3 kNavy{33, 46, 65};
constexpr glm::ivec3 kYellow{255, 198, 41};
constexpr glm::ivec3 kGreen{47, 179, 107};

TEST_F(TutorialView, ThePanelShowsTheTaskUnderTheBalanceAndTheHintAboveTheStick) {
    ASSERT_NE(w.world.Instantiate("ui_tutorial"), nullptr);
    w.Frame();
    const engine::Image hidden = Screenshot("tutorial_hidden");
    EXPECT_FALSE(Near(PixelAt(hidden, 660, 1280), kNavy, 20)) << "hidden until shown";
    // ShowPanel instantiates the prefab again, so the first copy has to go or two panels would
    // share the world.
    w.world.Find("TutorialHud")->Destroy();
    w.Frame();

    ShowPanel("Walk into the yellow square by the office desk");
    const engine::Image shot = Screenshot("tutorial_panel");
    EXPECT_TRUE(Near(PixelAt(shot, 660, 1280), kNavy, 20)) << "the task panel";
    EXPECT_TRUE(Near(PixelAt(shot, 70, 1322), kYellow, 20)) << "its badge";
    // A blank panel would leave next to no pixels unlike navy; more than 800 means glyphs were
    // drawn.
    EXPECT_GT(PixelsUnlike(shot, {150, 1250, 500, 140}, kNavy), 800) << "the message, legible on the panel";
    EXPECT_TRUE(Near(PixelAt(shot, 290, 1480), kNavy, 20)) << "the balance pill";
    EXPECT_TRUE(Near(PixelAt(shot, 566, 380), {255, 255, 255}, 12)) << "the hint's pill";
    EXPECT_TRUE(Near(PixelAt(shot, 152, 348), kYellow, 20)) << "the hint's dot";
    EXPECT_GT(PixelsUnlike(shot, {200, 325, 340, 45}, {255, 255, 255}), 600) << "the hint's text";
    // Outside the city there is no countdown and no damage bar to show.
    EXPECT_FALSE(Near(PixelAt(shot, 250, 1172), kYellow, 30)) << "no countdown";
    EXPECT_FALSE(Near(PixelAt(shot, 450, 1172), kGreen, 30)) << "no damage bar";
}

TEST_F(TutorialView, InTheCityItShowsTheCountdownOfATimedRide) {
    // Set up before the panel exists, because the panel reads the countdown and the bar through
    // from the city interface.
    auto& city = w.world.CreateObject("City").AddComponent<tutorial_testing::StandInCityUI>();
    city.timerVisible.SetValue(true);
    city.timer.SetValue(std::string("0:42"));
    city.bar.SetValue(0.25f);
    ShowPanel("Take the customer to the station before the time runs out");
    const engine::Image timed = Screenshot("tutorial_city_timer");
    EXPECT_TRUE(Near(PixelAt(timed, 250, 1172), kYellow, 20)) << "the countdown's pill";
    EXPECT_GT(PixelsUnlike(timed, {300, 1149, 120, 46}, kYellow), 150) << "its digits";
    EXPECT_FALSE(Near(PixelAt(timed, 450, 1172), kGreen, 30));

    city.timerVisible.SetValue(false);
    city.barVisible.SetValue(true);
    w.RunFor(0.6);
    const engine::Image careful = Screenshot("tutorial_city_careful");
    EXPECT_TRUE(Near(PixelAt(careful, 350, 1172), kGreen, 30)) << "the damage bar";
    EXPECT_FALSE(Near(PixelAt(careful, 250, 1172), kYellow, 30)) << "the countdown has gone";
}

}  // namespace
