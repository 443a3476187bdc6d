/*
 * Runs the whole program in-process, headless, to check that a save that cannot be written is
 * reported on the toast as well as in the log. Commands go in as JSON lines and each reply comes
 * back as one, so a test finds an answer by its command's position. The first test needs a medium
 * it can turn read-only and is skipped without one; the second checks that the notice stays away
 * otherwise.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/SaveNotice.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/SmallFileSystem.h"

// A save the game cannot write is told to the player on screen, not only in the log.
namespace {

constexpr const char* kToastMessage = "Boot/Toast/View/Window/Pill/Message";

// A reply line that is not JSON makes the parse throw, so the test fails there.
std::vector<nlohmann::json> Drive(const std::filesystem::path& save,
                                  const std::vector<nlohmann::json>& commands, int& exitCode) {
    auto parsed = app::ParseOptions({"--headless", "--drive", "--prefs", save.string()});
    std::stringstream in, out;
    for (const auto& command : commands) in << command.dump() << "\n";
    app::Program program(parsed.options, in, out);
    exitCode = program.Run();
    std::vector<nlohmann::json> replies;
    std::string line;
    while (std::getline(out, line)) replies.push_back(nlohmann::json::parse(line));
    return replies;
}

}  // namespace

TEST(SaveNoticeRun, ASaveOnAReadOnlyMediumIsShownToThePlayerForAsLongAsItLasts) {
    testing_support::SmallFileSystem disk("1m");
    if (!disk.Ready()) GTEST_SKIP() << disk.WhyNot();
    const std::filesystem::path save = disk / "prefs.sqlite3";
    {
        // The scope closes the store before the disk turns read-only, so the program meets a
        // complete save.
        engine::SqlitePrefStore store(save);
        store.SetInt("Balance", 321);
    }
    ASSERT_TRUE(disk.SetReadOnly(true));
    testing_support::LogCapture log;
    int exitCode = -1;
    const auto replies =
        Drive(save,
              {e2e::Cmd("frames", {{"n", 30}}), e2e::Cmd("label", {{"path", kToastMessage}}),
               e2e::Cmd("frames", {{"n", 600}}), e2e::Cmd("label", {{"path", kToastMessage}})},
              exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(replies.size(), 4u);
    // Replies 1 and 3 answer the label commands, after 30 and 30 + 600 = 630 frames.
    for (size_t i : {1u, 3u}) {
        EXPECT_EQ(replies[i]["text"], app::SaveNotice::kSavingFails) << replies[i].dump();
        EXPECT_EQ(replies[i]["active"], true) << "still on screen after " << (i == 1 ? 30 : 630) << " frames";
    }
    EXPECT_TRUE(log.Contains("PROGRESS WILL NOT BE SAVED"));
    EXPECT_FALSE(log.Contains("is damaged")) << "a read-only save is not set aside";
    ASSERT_TRUE(disk.SetReadOnly(false));
}

TEST(SaveNoticeRun, AWritableSaveShowsNoNotice) {
    e2e::ProgramRun run;
    ASSERT_EQ(run.Run({"--headless", "--drive"},
                      {e2e::Cmd("frames", {{"n", 120}}), e2e::Cmd("label", {{"path", kToastMessage}})}),
              0);
    ASSERT_EQ(run.replies.size(), 2u);
    EXPECT_NE(run.replies[1]["text"], app::SaveNotice::kSavingFails);
}
