#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/time/RealClock.h"
#include "support/LogCapture.h"

namespace {

int SavedInt(const std::filesystem::path& path, const char* key) {
    return engine::SqlitePrefStore(path).GetInt(key, 0);
}

// The cashier's origin as the save keeps it: local 100-ns ticks, written as text.
int64_t SavedTicks(const std::filesystem::path& path, const char* key) {
    const std::string text = engine::SqlitePrefStore(path).GetString(key, "0");
    return std::stoll(text);
}

}  // namespace

// A headless run plays faster than the wall; what it leaves in the save is what it earned, but
// no wall-clock stamp later than the real time it ended, so the next launch pays the idle income
// of the whole absence after it.
TEST(LongRun, AnAcceleratedRunLeavesNoWallClockStampPastTheRealTime) {
    e2e::ProgramRun run;
    {
        engine::SqlitePrefStore store(run.Prefs());
        store.SetInt("CurLevel", 1);
        store.SetInt("TutorialState", 2);
        store.SetInt("Balance", 400);
        store.SetInt("DriverCount", 2);
    }
    ASSERT_EQ(run.Run({"--headless", "--autopilot", "--seconds", "300"}), 0);
    const int64_t realNow = engine::RealClock().LocalTicks();
    EXPECT_LE(SavedTicks(run.Prefs(), "LastTicks"), realNow);
    EXPECT_GT(SavedTicks(run.Prefs(), "LastTicks"), realNow - int64_t(300) * 10'000'000)
        << "set back to the end of the run, not to some old time";
    EXPECT_GE(SavedInt(run.Prefs(), "LastCash"), 0);
}

// Level 1 on the smallest phone and on a tablet, adverts ready: the autopilot, which taps
// buttons at their centres as a finger would, answers the recharge offer, drives its rides, comes
// back through the garage popup (both of which the native advert used to cover) and goes on in
// the garage.
TEST(LongRun, OnASmallPhoneAndATabletWithAdvertsReadyTheOfferAndThePopupAreAnswered) {
    for (const char* window : {"720x1280", "768x1024"}) {
        SCOPED_TRACE(window);
        testing_support::LogCapture log;
        e2e::ProgramRun run;
        {
            engine::SqlitePrefStore store(run.Prefs());
            store.SetInt("CurLevel", 1);
            store.SetInt("TutorialState", 2);
        }
        ASSERT_EQ(run.Run({"--headless", "--autopilot", "--ads", "ready", "--window", window, "--fixed-dt",
                           "0.05", "--fsm-log", "--seconds", "420"}),
                  0);
        std::vector<std::string> states;
        for (const auto& line : log.Lines())
            if (line.text.find("=> SGame") != std::string::npos)
                states.push_back(line.text.substr(line.text.find("=> ")));
        const auto offer = std::find(states.begin(), states.end(), "=> SGameCityRechargeOffer");
        ASSERT_NE(offer, states.end()) << "the car ran dry or broke once";
        EXPECT_NE(std::find(offer, states.end(), "=> SGameCityPlay"), states.end())
            << "and the offer was answered";
        const auto dialog = std::find(states.begin(), states.end(), "=> SGameGarageDialog");
        ASSERT_NE(dialog, states.end()) << "the bot drove back to the garage";
        EXPECT_NE(std::find(dialog, states.end(), "=> SGameGarageLoad"), states.end())
            << "and the popup let it in";
    }
}
