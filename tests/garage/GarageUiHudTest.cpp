/*
 * Runs the garage's heads-up display prefab against the real balance and rating models, checking
 * what the screen shows and what the game model receives. The base fixture registers the models
 * first; the constructor here then instantiates the prefab, runs one frame and keeps a pointer to
 * the display's model. From there data goes two ways: balance and rating changes pass through
 * binders to the labels, the bar and the next-level button, while taps and signals pass through
 * the display to the recording game. Tests that tap first call Show and run 0.4 seconds, so the
 * overlay has faded in.
 */
#include <gtest/gtest.h>

#include "GarageUiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "garage/ui/ModelGarageUI.h"
#include "garage/ui/ModelIdleGameUI.h"
#include "presentation/controls/ZJoystick.h"

namespace garage_ui_testing {
namespace {

using Garage::UI::IGarageUI;
using Garage::UI::ModelGarageUI;
using KelCommon::Controls::JoystickEvent;
using KelCommon::Controls::JoystickSignal;
using KelCommon::Controls::JoystickType;

// The shipped heads-up display, alive and past its binders' first frame.
class GarageHudTest : public GarageUiTest {
protected:
    // The base constructor has already registered the models and loaded the test level, so the
    // binders find them during this first frame.
    GarageHudTest() {
        EXPECT_NE(w.world.Instantiate("ui_garage"), nullptr);
        w.Frame();
        hud = &w.Get<ModelGarageUI>("GarageHud");
    }
    std::string Text(std::string_view path) { return w.Get<engine::Label>(path).text; }

    static constexpr const char* kWindow = "GarageHud/View/Window";
    ModelGarageUI* hud = nullptr;
};

TEST_F(GarageHudTest, RegistersItselfAndStaysHiddenUntilTheGaragePlayStateShowsIt) {
    EXPECT_EQ(ObservableService<IGarageUI>::Instance(), hud);
    auto& canvas = w.Get<engine::Canvas>("GarageHud/View");
    auto& group = w.Get<engine::CanvasGroup>("GarageHud/View");
    EXPECT_FALSE(hud->Visible.Value());
    // Waiting as long as a fade takes shows that the canvas stays off, not merely that it has yet
    // to come on.
    w.RunFor(0.4);
    EXPECT_FALSE(canvas.IsEnabled());

    hud->Show();
    EXPECT_TRUE(hud->Visible.Value());
    EXPECT_TRUE(canvas.IsEnabled()) << "a shown overlay is drawn at once and fades in";
    w.RunFor(0.4);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    // The flag drops at once, while the alpha and the canvas are checked only after the fade has
    // had its 0.4 seconds.
    hud->Hide();
    EXPECT_FALSE(hud->Visible.Value());
    w.RunFor(0.4);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(canvas.IsEnabled());
}

TEST_F(GarageHudTest, TheCoinLabelFollowsTheBalanceWithTheCashSprite) {
    const std::string amount = std::string(kWindow) + "/Balance/Amount";
    EXPECT_EQ(Text(amount), "<sprite name=cash> 0");
    // No frame runs between a change and its check, so the change itself has to update the label.
    // Paying 75 out of 250 leaves 175.
    SetCoins(250);
    EXPECT_EQ(Text(amount), "<sprite name=cash> 250");
    EXPECT_TRUE(balance->TryPay(75));
    EXPECT_EQ(Text(amount), "<sprite name=cash> 175");
}

TEST_F(GarageHudTest, TheRatingBarAndPercentFollowTheLevelsProgress) {
    auto& fill = w.Get<engine::RectTransform>(std::string(kWindow) + "/Rating/Track/Fill");
    const std::string percent = std::string(kWindow) + "/Rating/Percent";
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.0f);
    EXPECT_EQ(Text(percent), "0%");

    // The target is 100, so 25 points fill a quarter of the track. Taking 10 leaves 15, and adding
    // 500 makes 515, a ratio of 5.15 that is cut to 1.
    rating->Update(25);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    EXPECT_EQ(Text(percent), "25%");
    rating->Update(-10);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.15f);
    EXPECT_EQ(Text(percent), "15%");
    rating->Update(500);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f) << "the bar never runs past its track";
    EXPECT_EQ(Text(percent), "100%");

    // A new level with a new target moves the bar at once.
    auto next = TestLevel();
    next.ratingTarget = 200.0f;
    // The lowest 32-bit integer empties the rating whatever it held; it is written as a
    // subtraction because 2147483648 does not fit an int. The 100 points added next survive Init,
    // and against the new target of 200 they fill half the bar.
    rating->Update(-2147483647 - 1);
    rating->Update(100);
    Init(next);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.5f);
    // One point short of the target never reads as a full bar.
    rating->Update(99);
    // 199 of 200 points is 99.5 percent, which rounding to a whole number would turn into 100%.
    EXPECT_EQ(Text(percent), "99.5%");
    EXPECT_FALSE(w.Object(std::string(kWindow) + "/NextLevel").IsActiveSelf());
}

TEST_F(GarageHudTest, TheNextLevelButtonShowsAsSoonAsTheRatingCompletesTheLevel) {
    auto& button = w.Object(std::string(kWindow) + "/NextLevel");
    EXPECT_FALSE(button.IsActiveSelf());
    rating->Update(99);
    EXPECT_FALSE(button.IsActiveSelf());
    rating->Update(1);
    EXPECT_TRUE(button.IsActiveSelf());
    EXPECT_EQ(game.commands, std::vector<std::string>{"dialog_win"}) << "the rating's own signal";

    // The level step resets the rating but keeps the flag; the next level's Init clears it.
    rating->Update(-2147483647 - 1);
    EXPECT_TRUE(button.IsActiveSelf());
    Init(TestLevel());
    EXPECT_FALSE(button.IsActiveSelf());
}

TEST_F(GarageHudTest, TheNextLevelButtonAsksTheGameModelForTheLevelStep) {
    hud->Show();
    rating->Update(100);
    // Completing the rating has already recorded one dialog_win. Clearing it leaves only the
    // command that the tap sends.
    game.commands.clear();
    w.RunFor(0.4);
    Tap(std::string(kWindow) + "/NextLevel");
    EXPECT_EQ(game.commands, std::vector<std::string>{"dialog_win"});
}

TEST_F(GarageHudTest, EveryStringAndStickSignalReachesTheGameModelUnchanged) {
    for (const char* key : {"dialog_win", "upgrade", ""}) hud->Signal(std::string(key));
    EXPECT_EQ(game.commands, (std::vector<std::string>{"dialog_win", "upgrade", ""}));

    const JoystickSignal cases[] = {
        {JoystickType::Move, {{0.0f, 0.0f}, JoystickEvent::Press}},
        {JoystickType::Move, {{0.6f, -0.8f}, JoystickEvent::Move}},
        {JoystickType::Camera, {{-1.0f, 0.0f}, JoystickEvent::Move}},
        {JoystickType::Move, {{0.0f, 0.0f}, JoystickEvent::Release}},
    };
    for (const JoystickSignal& signal : cases) hud->Signal(signal);
    // A wrong count has to end the test here, because the loop below indexes the heard signals by
    // the position of each case.
    ASSERT_EQ(game.Heard<KelCommon::Controls::JoystickSignal>().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(game.Heard<KelCommon::Controls::JoystickSignal>()[i].type, cases[i].type) << i;
        EXPECT_EQ(game.Heard<KelCommon::Controls::JoystickSignal>()[i].state.action, cases[i].state.action)
            << i;
        EXPECT_EQ(game.Heard<KelCommon::Controls::JoystickSignal>()[i].state.value, cases[i].state.value)
            << i;
    }
}

TEST_F(GarageHudTest, AStickPlacedOnTheOverlayDrivesTheGameModelThroughIt) {
    // A stick area under the display, as a garage scene may place one.
    auto& area = w.world.CreateObject("Stick", &w.Object(kWindow));
    // The anchors stretch the stick's area over the lower half of the window, where the drag below
    // starts. The image has zero alpha, so it adds nothing visible.
    auto& rect = area.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.5f};
    area.AddComponent<engine::UiImage>().color = engine::Color{1, 1, 1, 0};
    area.AddComponent<KelCommon::Controls::ZJoystick>();
    hud->Show();
    w.RunFor(0.4);

    w.Drag({360, 400}, {360 + 100, 400}, 4);
    ASSERT_GE(game.Heard<KelCommon::Controls::JoystickSignal>().size(), 3u);
    EXPECT_EQ(game.Heard<KelCommon::Controls::JoystickSignal>().front().state.action, JoystickEvent::Press);
    // The last signal is the release, so the one before it is the final move. The size check above
    // keeps this index in range.
    const JoystickSignal& moved = game.Heard<
        KelCommon::Controls::JoystickSignal>()[game.Heard<KelCommon::Controls::JoystickSignal>().size() - 2];
    EXPECT_EQ(moved.type, JoystickType::Move);
    EXPECT_EQ(moved.state.action, JoystickEvent::Move);
    EXPECT_NEAR(moved.state.value.x, 0.5f, 1e-4f) << "100 pixels at the default sensitivity";
    EXPECT_NEAR(moved.state.value.y, 0.0f, 1e-4f);
    EXPECT_EQ(game.Heard<KelCommon::Controls::JoystickSignal>().back().state.action, JoystickEvent::Release);
}

TEST_F(GarageHudTest, WithNoGameModelSignalsAreDroppedWithTheRegistrysWarning) {
    ObservableService<Core::Game::IGame>::Release(&game);
    hud->Signal(std::string("dialog_win"));
    hud->Signal(JoystickSignal{JoystickType::Move, {{1.0f, 0.0f}, JoystickEvent::Move}});
    EXPECT_TRUE(game.commands.empty());
    EXPECT_TRUE(game.Heard<KelCommon::Controls::JoystickSignal>().empty());
    // Two signals of different types were sent, and each one looks for the game and warns once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No ObservableService<Core.Game.IGame>"), 2);
}

TEST_F(GarageHudTest, WithoutTheGlobalModelsTheBindersStayAsTheDisplayWasAuthored) {
    // A display that comes alive before the balance and the rating exist shows its own text.
    ObservableService<KelCommon::Utils::Balance::IBalance>::Release(balance.get());
    ObservableService<Core::Rating::IRating>::Release(rating.get());
    log.Clear();
    engine::SceneObject* second = w.world.Instantiate("ui_garage");
    ASSERT_NE(second, nullptr);
    w.Frame();
    // The fixture's own display is still in the world with the same paths, so the search starts
    // from the second root.
    const auto& amount = *second->FindChild("View/Window/Balance/Amount")->FindComponent<engine::Label>();
    EXPECT_EQ(amount.text, "<sprite name=cash> 0");
    // With a rating registered, the binder hides this button while the level is incomplete. Here
    // it has no rating to follow, so the prefab's active state remains.
    EXPECT_TRUE(second->FindChild("View/Window/NextLevel")->IsActiveSelf());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(GarageHudTest, TheOfficeButtonOpensTheIdlePanel) {
    // The office button finds the panel through the registry, so the panel has to be in the world
    // and alive before the tap.
    ASSERT_NE(w.world.Instantiate("ui_idle"), nullptr);
    hud->Show();
    w.RunFor(0.4);
    auto& panel = w.Get<Garage::UI::ModelIdleGameUI>("IdlePanel");
    EXPECT_FALSE(panel.Visible.Value());
    Tap(std::string(kWindow) + "/Office");
    EXPECT_TRUE(panel.Visible.Value());
    EXPECT_TRUE(game.commands.empty()) << "opening the panel is no command for the game";
}

TEST_F(GarageHudTest, TheOfficeButtonWithNoIdlePanelInTheSceneOnlyWarns) {
    hud->Show();
    w.RunFor(0.4);
    Tap(std::string(kWindow) + "/Office");
    // Only the heads-up display was instantiated, so the tap's single lookup finds no panel.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No ObservableService<Garage.UI.IIdleGameUI>"), 1);
    EXPECT_TRUE(game.commands.empty());
}

}  // namespace
}  // namespace garage_ui_testing
