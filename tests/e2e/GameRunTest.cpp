#include <gtest/gtest.h>

#include <set>
#include <string>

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

// A save as a player who has finished the tutorial would have it.
void WriteSave(const std::filesystem::path& path, int level, int balance, int rating) {
    engine::SqlitePrefStore store(path);
    store.SetInt("CurLevel", level);
    store.SetInt("TutorialState", 2);
    store.SetInt("Balance", balance);
    store.SetInt("Rating", rating);
}

// Error lines other than the economy's refusals, which a bot walking into a desk it cannot yet
// afford earns as a player would.
std::vector<std::string> UnexpectedErrors(const testing_support::LogCapture& log) {
    static const std::set<std::string> refusals{"Insufficient funds", "Invalid payment amount"};
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && !refusals.contains(line.text)) errors.push_back(line.text);
    return errors;
}

}  // namespace

// A first launch with nobody at the controls but the autopilot: the tutorial's city teaches a
// ride and sends the car back to the depot, the tutorial's garage teaches the cashier, a hire
// and the car stand, and choosing the car starts level 1 in town. The save says so.
TEST(GameRun, AFirstLaunchPlaysThroughTheTutorialIntoLevelOne) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    ASSERT_EQ(run.Run({"--headless", "--autopilot", "--fsm-log", "--seconds", "150"}), 0);

    for (const char* state : {"=> SGameTutorialCityLoad", "=> SGameTutorialCity", "=> SGameTutorialGarageLoad",
                              "=> SGameTutorialGarage", "=> SGameCityLoad", "=> SGameCityPlay"})
        EXPECT_TRUE(log.Contains(state)) << state;
    EXPECT_EQ(UnexpectedErrors(log), std::vector<std::string>{});

    const Saved saved = ReadSave(run.Prefs());
    EXPECT_EQ(saved.curLevel, 1);
    EXPECT_EQ(saved.tutorialState, 2);
    EXPECT_GE(saved.totalRides, 2) << "the tutorial's drive and level 1's";
}

// A player one purchase short of the level's rating target: the autopilot's first hire or
// upgrade completes the level, the level step runs and the next level's garage opens.
TEST(GameRun, APurchaseThatReachesTheRatingTargetCompletesTheLevel) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    WriteSave(run.Prefs(), 1, 5000, 59);
    ASSERT_EQ(run.Run({"--headless", "--autopilot", "--fsm-log", "--seconds", "40"}), 0);

    EXPECT_TRUE(log.Contains("=> SGameLevelStep"));
    EXPECT_EQ(UnexpectedErrors(log), std::vector<std::string>{});
    const Saved saved = ReadSave(run.Prefs());
    EXPECT_EQ(saved.curLevel, 2);
    EXPECT_LT(saved.rating, 59) << "a new level starts its rating again";
}

// Quitting mid-level and starting again: the game comes back in the same level's garage with
// what was earned and spent, not from the tutorial.
TEST(GameRun, ARestartMidLevelResumesWhereTheLastRunStopped) {
    e2e::ProgramRun run;
    WriteSave(run.Prefs(), 1, 300, 10);
    ASSERT_EQ(run.Run({"--headless", "--autopilot", "--seconds", "60"}), 0);
    const Saved first = ReadSave(run.Prefs());
    ASSERT_EQ(first.curLevel, 1);

    testing_support::LogCapture log;
    ASSERT_EQ(run.Run({"--headless", "--fsm-log", "--seconds", "3"}), 0);
    EXPECT_TRUE(log.Contains("=> SGameGarageLoad"));
    EXPECT_FALSE(log.Contains("=> SGameTutorial"));
    const Saved second = ReadSave(run.Prefs());
    EXPECT_EQ(second.curLevel, first.curLevel);
    EXPECT_EQ(second.rating, first.rating);
    EXPECT_GE(second.balance, first.balance) << "idle cash may have come in; nothing is lost";
}
