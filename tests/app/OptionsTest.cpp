#include <gtest/gtest.h>

#include "app/Options.h"

using app::ParseOptions;

TEST(Options, UnderstandsEveryFlagItDocuments) {
    auto r = ParseOptions({"--headless", "--autopilot", "--seconds", "2.5", "--frames=10", "--fixed-dt", "0.02",
                           "--prefs", "p.db", "--data", "d", "--scene", "sandbox", "--screenshot", "s.png",
                           "--drive", "--script", "f.jsonl", "--ads", "fail", "--no-ads", "--fsm-log",
                           "--reset-progress", "--window", "300x600", "--fullscreen", "--font", "f.ttc",
                           "--frame-times", "t.tsv"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless && o.autopilot && o.drive && o.noAds && o.fsmLog && o.resetProgress && o.fullscreen);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(o.prefsPath, "p.db");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scene, "sandbox");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.scriptPath, "f.jsonl");
    EXPECT_EQ(o.ads, app::AdsMode::Fail);
    EXPECT_EQ(o.windowWidth, 300);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.fontPath, "f.ttc");
    EXPECT_EQ(o.frameTimesPath, "t.tsv");
}

TEST(Options, RejectsWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames expects a positive whole number, not 'ten'"},
        {{"--frames", "0"}, "--frames expects a positive whole number, not '0'"},
        {{"--frames", "12abc"}, "--frames expects a positive whole number, not '12abc'"},
        {{"--seconds", "-1"}, "--seconds expects a positive number of seconds, not '-1'"},
        {{"--seconds", "nan"}, "--seconds expects a positive number of seconds, not 'nan'"},
        {{"--fixed-dt", "5"}, "--fixed-dt expects a frame time in seconds, above 0 and at most 1, not '5'"},
        {{"--ads", "sometimes"}, "--ads expects one of ready, none, fail, not 'sometimes'"},
        {{"--window", "450"}, "--window expects WIDTHxHEIGHT, each from 16 to 16384, such as 450x975, not '450'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames or --seconds, to know when to take it"},
    };
    for (const auto& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0];
    }
}

TEST(Options, DefaultsAreAWindowedGameWithTheDefaultSave) {
    auto r = ParseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.ads, app::AdsMode::Ready);
    EXPECT_TRUE(r.options.prefsPath.empty());
    EXPECT_FALSE(r.options.frames.has_value());
}
