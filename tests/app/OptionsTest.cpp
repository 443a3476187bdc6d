/*
 * Checks the command line parser by its returned pair of error text and options. One test passes a
 * long list of valid flags and reads the parsed fields back, one feeds bad arguments and compares
 * the whole error message, and one parses an empty list to pin the defaults. An empty error means
 * success, so the tests that read options check it first.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using app::ParseOptions;

TEST(Options, UnderstandsEveryFlagItDocuments) {
    // The list starts with a flag, not a program name. Both spellings of a value are covered:
    // --seconds takes the next argument, while --frames=10 carries its value after the equals
    // sign. The --frames and --seconds entries also satisfy the condition that --screenshot sets.
    auto r = ParseOptions({"--headless",
                           "--autopilot",
                           "--seconds",
                           "2.5",
                           "--frames=10",
                           "--fixed-dt",
                           "0.02",
                           "--prefs",
                           "p.db",
                           "--data",
                           "d",
                           "--scene",
                           "sandbox",
                           "--screenshot",
                           "s.png",
                           "--drive",
                           "--script",
                           "f.jsonl",
                           "--ads",
                           "fail",
                           "--no-ads",
                           "--fsm-log",
                           "--reset-progress",
                           "--window",
                           "300x600",
                           "--fullscreen",
                           "--font",
                           "f.ttc",
                           "--frame-times",
                           "t.tsv"});
    // This has to stop the test on failure, because the optional values below are dereferenced
    // without a check, and that is undefined when they are empty.
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    // The switches share one expectation, so a failure here does not tell which of them was lost.
    EXPECT_TRUE(o.headless && o.autopilot && o.drive && o.noAds && o.fsmLog && o.resetProgress &&
                o.fullscreen);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.frames, 10);
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(o.prefsPath, "p.db");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scene, "sandbox");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.scriptPath, "f.jsonl");
    // The list holds both --ads fail and --no-ads. They are kept in separate fields, so neither
    // overrides the other.
    EXPECT_EQ(o.ads, app::AdsMode::Fail);
    // 300x600 is split at the x: the first number is the width, the second the height.
    EXPECT_EQ(o.windowWidth, 300);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.fontPath, "f.ttc");
    EXPECT_EQ(o.frameTimesPath, "t.tsv");
}

TEST(Options, RejectsWhatItDoesNotUnderstand) {
    // One command line and the exact text it must be refused with.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Numbers must be used up to the last character, so 12abc is refused and not read as 12.
    // Ranges are tested at their edges: 0 and 5184001 fall just outside 1 to 5184000, and 86400.5
    // lies just above 86400. An empty value counts as given but invalid, unlike a missing one,
    // which gets the needs a value message. Text quoted back is cut at 200 bytes with the full
    // length added, so 300 letters come back as 200 and the note (300 bytes); bytes that are not
    // valid text appear as \xFF escapes.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames expects a whole number from 1 to 5184000, not 'ten'"},
        {{"--frames", "0"}, "--frames expects a whole number from 1 to 5184000, not '0'"},
        {{"--frames", "12abc"}, "--frames expects a whole number from 1 to 5184000, not '12abc'"},
        {{"--seconds", "-1"}, "--seconds expects a number of seconds above 0 and at most 86400, not '-1'"},
        {{"--seconds", "nan"}, "--seconds expects a number of seconds above 0 and at most 86400, not 'nan'"},
        {{"--fixed-dt", "5"}, "--fixed-dt expects a frame time in seconds from 0.0001 to 1, not '5'"},
        {{"--ads", "sometimes"}, "--ads expects one of ready, none, fail, not 'sometimes'"},
        {{"--window", "450"},
         "--window expects WIDTHxHEIGHT, each from 16 to 16384, such as 450x975, not '450'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames or --seconds, to know when to take it"},
        // Values outside a range that makes sense are refused with the range.
        {{"--seconds", "1e308"},
         "--seconds expects a number of seconds above 0 and at most 86400, not '1e308'"},
        {{"--seconds", "86400.5"},
         "--seconds expects a number of seconds above 0 and at most 86400, not '86400.5'"},
        {{"--frames", "5184001"}, "--frames expects a whole number from 1 to 5184000, not '5184001'"},
        {{"--fixed-dt", "1e-30"}, "--fixed-dt expects a frame time in seconds from 0.0001 to 1, not '1e-30'"},
        {{"--fixed-dt", "0"}, "--fixed-dt expects a frame time in seconds from 0.0001 to 1, not '0'"},
        // Empty paths, and scenes that climb out of prefabs/.
        {{"--prefs", ""}, "--prefs expects the path of a save file, not ''"},
        {{"--prefs="}, "--prefs expects the path of a save file, not ''"},
        {{"--script", ""}, "--script expects the path of a file of commands, not ''"},
        {{"--data", ""}, "--data expects the path of the assets folder, not ''"},
        {{"--scene", "../levels"},
         "--scene expects the name of a prefab inside prefabs/, such as sandbox, not '../levels'"},
        {{"--scene", "/etc/passwd"},
         "--scene expects the name of a prefab inside prefabs/, such as sandbox, not '/etc/passwd'"},
        {{"--scene", "a/../../b"},
         "--scene expects the name of a prefab inside prefabs/, such as sandbox, not 'a/../../b'"},
        {{"--scene", ""}, "--scene expects the name of a prefab inside prefabs/, such as sandbox, not ''"},
        // What is quoted back is escaped and cut.
        {{"--ads", "\xff\xfe"}, "--ads expects one of ready, none, fail, not '\\xFF\\xFE'"},
        {{"--ads", std::string(300, 'x')},
         "--ads expects one of ready, none, fail, not '" + std::string(200, 'x') + "…' (300 bytes)"},
    };
    for (const auto& c : cases) {
        auto r = ParseOptions(c.args);
        // The full message is compared, so rewording an error or changing a limit in the parser
        // means changing the table too. The first argument labels the failure, which is why no row
        // may have an empty list.
        EXPECT_EQ(r.error, c.error) << c.args[0];
    }
}

TEST(Options, DefaultsAreAWindowedGameWithTheDefaultSave) {
    // No arguments at all is a valid command line, not an error.
    auto r = ParseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.ads, app::AdsMode::Ready);
    // The parser leaves the path empty when --prefs is absent. On the command line an empty path
    // is refused, so an empty field can only mean that none was given.
    EXPECT_TRUE(r.options.prefsPath.empty());
    // Without --frames the field holds no value, which keeps no limit distinct from any number.
    EXPECT_FALSE(r.options.frames.has_value());
}
