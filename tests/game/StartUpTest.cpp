/*
 * Boots the game and drives it from outside: Run lets time pass, Send delivers signals, and the
 * checks look at the current state, the models, the stored preferences and the test components of
 * the scene. The cases cover the splash wait, the choice of the first scene from stored progress,
 * the tutorial's path through both scenes, and stick routing. Preferences have to be stored before
 * Boot if they are to decide the start. The last test needs no running game and checks the screen
 * set-up alone.
 */
#include "core/interfaces/ICompass.h"
#include "engine/device/Screen.h"
#include "game/states/SGameCityPlay.h"
#include "game/states/SGameCoreInit.h"
#include "game/states/SGameGarageLoad.h"
#include "game/states/SGameGaragePlay.h"
#include "game/states/SGameTutorialCity.h"
#include "game/states/SGameTutorialCityLoad.h"
#include "game/states/SGameTutorialGarage.h"
#include "game/states/SGameTutorialGarageLoad.h"
#include "tests/game/GameFixture.h"

namespace game_tests {
namespace {

using namespace Core::Game;

// Dereferences the search result directly, so call it only after Boot, when the splash model
// exists.
Core::UI::ModelSplashscreen& Splash(GameRun& game) {
    return *game.Find<Core::UI::ModelSplashscreen>();
}

TEST_F(GameTest, TheGameWaitsASecondOfRealTimeBehindTheSplashBeforeItStarts) {
    game.Boot();
    EXPECT_TRUE(game.In<SGameCoreInit>());
    EXPECT_TRUE(Splash(game).Visible.Value());
    EXPECT_EQ(Splash(game).Message.Value(), "ENTERING GARAGE");

    // The two steps sit on either side of the one-second wait: 0.95 is still short of it, and 0.95
    // + 0.1 = 1.05 is past it.
    game.Run(0.95);
    EXPECT_TRUE(game.In<SGameCoreInit>());
    game.Run(0.1);
    EXPECT_TRUE(game.In<SGameTutorialCityLoad>());
    EXPECT_EQ(Splash(game).Message.Value(), "LOADING");
}

TEST_F(GameTest, TheInstallerRegistersEveryGlobalModelAndTheGameTwice) {
    game.Boot();
    EXPECT_NE(ObservableService<Core::Garage::IGarage>::Instance(), nullptr);
    EXPECT_NE(ObservableService<Core::IdleGame::IIdleGame>::Instance(), nullptr);
    EXPECT_NE(ObservableService<Core::LevelLoader::ILevelLoader>::Instance(), nullptr);
    EXPECT_NE(ObservableService<KelCommon::Utils::Balance::IBalance>::Instance(), nullptr);
    EXPECT_NE(ObservableService<Core::Rating::IRating>::Instance(), nullptr);
    EXPECT_NE(ObservableService<City::Compass::ICompass>::Instance(), nullptr);
    // One game object is registered under two interfaces. The two pointers have different types
    // and may hold different addresses, so each is cast back to ModelGame before comparing.
    KelCommon::Core::IModel* asModel = ObservableService<KelCommon::Core::IModel>::Instance();
    Core::Game::IGame* asGame = ObservableService<Core::Game::IGame>::Instance();
    EXPECT_EQ(dynamic_cast<ModelGame*>(asModel), &game.Game());
    EXPECT_EQ(dynamic_cast<ModelGame*>(asGame), &game.Game());
}

TEST_F(GameTest, FirstLaunchRunsTheTutorialDriveOnLevelZero) {
    game.Boot();
    // Covers the one-second wait and leaves half a second for loading the scene.
    game.Run(1.5);
    ASSERT_TRUE(game.In<SGameTutorialCity>()) << game.StateName();
    EXPECT_EQ(game.Game().CurLevel().Value(), 0);
    // The drive is counted when it starts: no ride has been finished yet. The hand-over test sees
    // 2 once the next drive begins.
    EXPECT_EQ(game.Game().TotalRideCount().Value(), 1);
    EXPECT_EQ(game.Balance().Observable().Value(), 0);
    EXPECT_FALSE(Splash(game).Visible.Value());
    // The player is placed once and the pick system set up once; a 2 would mean that the scene's
    // entry ran twice.
    EXPECT_EQ(game.Find<TestCityPlayer>()->respawns, 1);
    EXPECT_EQ(game.Find<TestPickSystem>()->inits, 1);
    EXPECT_TRUE(game.Find<TestTutorialUI>()->visible);
    EXPECT_EQ(game.CountObjectsWith("City"), 1);
    EXPECT_NE(game.Find<TestCar>(), nullptr);
}

TEST_F(GameTest, TheStoredTutorialProgressChoosesWhereTheGameStarts) {
    // Progress 0 starts in the tutorial city and 1 in the tutorial garage. The other values tried,
    // 2 and also 7 and -1, lead to the normal garage, and the stored level is kept in every case.
    const struct {
        int32_t tutorialState;
        int32_t curLevel;
        const char* expected;
    } cases[] = {
        {0, 0, "SGameTutorialCity"}, {1, 0, "SGameTutorialGarage"}, {2, 2, "SGameGaragePlay"},
        {7, 1, "SGameGaragePlay"},   {-1, 1, "SGameGaragePlay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorialState);
        // Each case gets its own store and clock, so no progress leaks into the next one. They are
        // declared before the run because locals are destroyed in reverse order, and the run uses
        // both.
        engine::MemoryPrefStore saved;
        saved.SetInt("TutorialState", c.tutorialState);
        saved.SetInt("CurLevel", c.curLevel);
        engine::ManualClock runClock;
        GameRun run(saved, runClock);
        run.Boot();
        run.Run(1.5);
        EXPECT_EQ(run.StateName(), c.expected);
        EXPECT_EQ(run.Game().CurLevel().Value(), c.curLevel);
    }
}

TEST_F(GameTest, TheTutorialHandsOverToLevelOneThroughBothScenes) {
    game.Boot();
    game.Run(1.5);
    ASSERT_TRUE(game.In<SGameTutorialCity>());
    // The balance was 0, so 25 is held now; the check for 30 after the hand-over shows a reset, as
    // adding would give 55.
    game.Balance().Receive(25);  // fares of the tutorial drive do not survive it
    // Only the zone called "garage" ends the drive; another name must leave the state alone.
    game.Send(City::SignalTriggerZone{"elsewhere"});
    EXPECT_TRUE(game.In<SGameTutorialCity>());
    game.Send(std::string("gas_empty"));  // no recharge offer during the tutorial
    EXPECT_TRUE(game.In<SGameTutorialCity>());

    game.Send(City::SignalTriggerZone{"garage"});
    EXPECT_TRUE(game.In<SGameTutorialGarageLoad>());
    // The fallback of -1 tells a missing key from a stored value.
    EXPECT_EQ(store.GetInt("TutorialState", -1), 1);  // stored before the garage loads
    EXPECT_EQ(game.Balance().Observable().Value(), 30);
    EXPECT_EQ(game.Rating().Rating().Value(), 0);
    EXPECT_FALSE(game.Find<TestTutorialUI>()->visible);
    // back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(game.Find<TestCityPlayer>()->sticks.empty());
    // The last state the player got is a release, so a stick held at the hand-over does not stay
    // pressed.
    EXPECT_EQ(game.Find<TestCityPlayer>()->sticks.back().action, KelCommon::Controls::JoystickEvent::Release);

    game.Run(0.35);
    ASSERT_TRUE(game.In<SGameTutorialGarage>());
    EXPECT_TRUE(game.Find<TestTutorialUI>()->visible);
    // The city must be gone as well as the garage present, or the two scenes would overlap.
    EXPECT_EQ(game.CountObjectsWith("City"), 0);
    EXPECT_EQ(game.CountObjectsWith("Garage"), 1);
    game.Send(std::string("dialog_win"));  // no level step in the tutorial
    EXPECT_TRUE(game.In<SGameTutorialGarage>());

    const auto cars = game.Garage().ListVehicle();
    ASSERT_FALSE(cars.empty());
    game.Send(Garage::SignalSelectCar(*cars[0]));
    // Checked before any time passes: choosing the car changes and stores both the level and the
    // progress within Send itself. Only the scene change needs the Run below.
    EXPECT_EQ(game.Game().CurLevel().Value(), 1);
    EXPECT_EQ(game.Game().TutorialState().Value(), 2);
    EXPECT_EQ(store.GetInt("CurLevel", -1), 1);
    EXPECT_EQ(store.GetInt("TutorialState", -1), 2);
    game.Run(0.35);
    EXPECT_TRUE(game.In<SGameCityPlay>()) << game.StateName();
    EXPECT_EQ(game.Garage().ListVehicle().size(), 2u);  // the cars of level 1
    EXPECT_EQ(game.Game().TotalRideCount().Value(), 2);
}

TEST_F(GameTest, ARestartInTheTutorialGarageResetsItAgain) {
    // Progress 1 starts in the tutorial garage. The other keys hold values that differ from the
    // expected ones, so each check proves a reset: balance 400 to 30, rating 12 to 0, drivers 2 to
    // 0, cashier level 1 to 0.
    store.SetInt("TutorialState", 1);
    store.SetInt("Balance", 400);
    store.SetInt("Rating", 12);
    store.SetInt("DriverCount", 2);
    store.SetInt("CashierLevel", 1);
    game.Boot();
    game.Run(1.5);
    ASSERT_TRUE(game.In<SGameTutorialGarage>());
    EXPECT_EQ(game.Balance().Observable().Value(), 30);
    EXPECT_EQ(game.Rating().Rating().Value(), 0);
    EXPECT_EQ(game.Idle().Driver().Count().Value(), 0);
    EXPECT_EQ(game.Idle().Cashier().Level().Value(), 0);
}

TEST_F(GameTest, StickSignalsReachThePlayerOfTheScene) {
    store.SetInt("TutorialState", 2);
    game.Boot();
    game.Run(1.5);
    ASSERT_TRUE(game.In<SGameGaragePlay>());
    using KelCommon::Controls::JoystickSignal;
    using KelCommon::Controls::JoystickType;
    // Two signals go out but only the Move stick may reach the player. The y values tell them
    // apart: 1.0 belongs to the Move stick and 0.0 to the Camera stick.
    game.Send(JoystickSignal{JoystickType::Move, {{0.5f, 1.0f}, KelCommon::Controls::JoystickEvent::Move}});
    game.Send(JoystickSignal{JoystickType::Camera, {{1.0f, 0.0f}, KelCommon::Controls::JoystickEvent::Move}});
    const auto& sticks = game.Find<TestGaragePlayer>()->sticks;
    // Stops the test before sticks[0] is read from a list that may be empty.
    ASSERT_EQ(sticks.size(), 1u);
    EXPECT_FLOAT_EQ(sticks[0].value.y, 1.0f);
    EXPECT_TRUE(game.Find<TestGarageUI>()->visible);
    // A lower bound, because the exact number of camera updates is not part of what is tested.
    EXPECT_GE(game.Find<TestCamera>()->changes, 1);
}

TEST(ScreenSetUp, PortraitAtWidth720KeepsTheAspectTruncated) {
    // The height is 720 * height / width with the fraction cut off: 720 * 2340 / 1080 = 1560
    // exactly, while 720 * 1999 / 1000 = 1439.28 gives 1439. A 720 x 1280 screen stays as it is.
    const struct {
        int width, height, expectedHeight;
    } cases[] = {{1080, 2340, 1560}, {1440, 3120, 1560}, {1000, 1999, 1439}, {720, 1280, 1280}};
    for (const auto& c : cases) {
        engine::Screen screen(nullptr, {c.width, c.height});
        SGameCoreInit::SetUpScreen(screen);
        EXPECT_EQ(screen.Width(), 720);
        EXPECT_EQ(screen.Height(), c.expectedHeight) << c.width << "x" << c.height;
        EXPECT_FALSE(screen.Vsync());
        EXPECT_EQ(screen.TargetFrameRate(), 120);
    }
}

}  // namespace
}  // namespace game_tests
