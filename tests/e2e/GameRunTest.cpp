#include <gtest/gtest.h>

#include "e2e/ProgramRun.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"

namespace {

// What a run left in its save file, read back as the next launch would, with the game's defaults
// for what was never written.
struct Saved {
    int curLevel, tutorialState, balance, rating, totalRides;
};

Saved ReadSave(const std::filesystem::path& path) {
    engine::SqlitePrefStore store(path);
    return {store.GetInt("CurLevel", 0), store.GetInt("TutorialState", 0), store.GetInt("Balance", 0),
            store.GetInt("Rating", 0), store.GetInt("TotalRideCount", 0)};
}

}  // namespace

// A first launch with nobody at the controls but the autopilot: the tutorial's city teaches a
// ride, the fare is paid, and the drive back to the depot takes the game into the garage.
TEST(GameRun, TheFirstLaunchPlaysTheTutorialRideAndDrivesBackToTheGarage) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    ASSERT_EQ(run.Run({"--headless", "--autopilot", "--fsm-log", "--seconds", "60"}), 0);

    EXPECT_TRUE(log.Contains("=> SGameTutorialCityLoad"));
    EXPECT_TRUE(log.Contains("=> SGameTutorialCity"));
    EXPECT_TRUE(log.Contains("=> SGameTutorialGarageLoad")) << "the car reached the depot's zone";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    const Saved saved = ReadSave(run.Prefs());
    EXPECT_EQ(saved.curLevel, 0);
    EXPECT_GT(saved.balance, 0) << "the tutorial ride was paid";
    EXPECT_GE(saved.totalRides, 1);
}
