#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
        if (line.level == engine::LogLevel::Error && !refusals.contains(line.text))
            errors.push_back(line.text);
    return errors;
}

// What a run said, less its closing timing line (wall seconds and memory differ run to run).
std::vector<std::string> GameLines(const testing_support::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.text.rfind("cabyard: ran ", 0) != 0) lines.push_back(line.text);
    return lines;
}

}  // namespace

// A first launch with nobody at the controls but the autopilot: the tutorial's city teaches a
// ride and sends the car back to the depot, the tutorial's garage teaches the cashier, a hire
// and the car stand, and choosing the car starts level 1 in town. The save says so.
TEST(GameRun, AFirstLaunchPlaysThroughTheTutorialIntoLevelOne) {
    testing_support::LogCapture log;
    e2e::ProgramRun run;
    ASSERT_EQ(run.Run({"--headless", "--autopilot", "--fsm-log", "--seconds", "150"}), 0);

    for (const char* state :
         {"=> SGameTutorialCityLoad", "=> SGameTutorialCity", "=> SGameTutorialGarageLoad",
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

// Two first launches on the manual clock with the same inputs play the same game: the same
// walkers where they were, the same customers, fares and rides, stick move for stick move, so a
// failing run can be run again.
TEST(GameRun, TheSameRunOnTheManualClockPlaysTheSameGame) {
    const std::vector<nlohmann::json> commands{
        e2e::Cmd("seconds", {{"s", 40}}),
        e2e::Cmd("transform", {{"path", "City Tutorial/Traffic/Walkers 1/Pedestrian"}}),
        e2e::Cmd("transform", {{"path", "City Tutorial/Traffic/Walkers 2/Pedestrian"}})};
    std::vector<std::string> played[2];
    std::vector<nlohmann::json> replies[2];
    Saved saved[2];
    for (int i = 0; i < 2; ++i) {
        testing_support::LogCapture log;
        e2e::ProgramRun run;
        ASSERT_EQ(run.Run({"--headless", "--drive", "--autopilot", "--fsm-log"}, commands), 0);
        played[i] = GameLines(log);
        replies[i] = run.replies;
        saved[i] = ReadSave(run.Prefs());
    }
    ASSERT_EQ(replies[0].size(), commands.size());
    for (std::size_t i = 1; i < commands.size(); ++i) {
        ASSERT_TRUE(replies[0][i].value("ok", false)) << replies[0][i].dump();
        EXPECT_EQ(replies[0][i]["position"], replies[1][i]["position"]) << commands[i].dump();
    }
    EXPECT_EQ(saved[0].balance, saved[1].balance);
    EXPECT_EQ(saved[0].rating, saved[1].rating);
    ASSERT_EQ(played[0].size(), played[1].size());
    for (std::size_t i = 0; i < played[0].size(); ++i)
        ASSERT_EQ(played[0][i], played[1][i]) << "line " << i << " of the run";
}
