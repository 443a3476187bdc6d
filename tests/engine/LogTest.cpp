/*
 * Checks what happens to text on its way into the log. A LogCapture stands in as the sink while it
 * is in scope, so the tests log lines and read back what arrived. They cover nested captures, the
 * quoting of values, and the cutting and escaping of whole lines, with attention to bytes that are
 * not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "support/LogCapture.h"

using testing_support::LogCapture;

TEST(Log, CaptureSeesEveryLevelAndRestoresThePreviousSink) {
    // Captures nest: while inner exists it alone receives lines, and when its scope ends outer
    // receives them again.
    LogCapture outer;
    {
        LogCapture inner;
        engine::Log::Info("one");
        engine::Log::Warning("two");
        engine::Log::Error("three");
        EXPECT_EQ(inner.Count(engine::LogLevel::Info, "one"), 1);
        EXPECT_EQ(inner.Count(engine::LogLevel::Warning, "two"), 1);
        EXPECT_EQ(inner.Count(engine::LogLevel::Error, "three"), 1);
        EXPECT_TRUE(outer.Lines().empty());
    }
    engine::Log::Info("after");
    EXPECT_EQ(outer.Count("after"), 1);
}

TEST(Log, QuotedValuesAreEscapedAndCutWithTheirLength) {
    // Valid UTF-8 passes through, while quotes, backslashes, control characters and malformed
    // bytes are escaped. The last case keeps 200 of 250 bytes and gives the full length after the
    // closing quote.
    const struct {
        std::string value;
        std::string quoted;
    } cases[] = {
        {"coins", "\"coins\""},
        {"", "\"\""},
        {"\xE9\x87\x91\xE5\xB8\x81", "\"\xE9\x87\x91\xE5\xB8\x81\""},  // Chinese passes as it is
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\x01", "\"line\\nnext\\ttab\\x01\""},
        {"bad \xFF\xFE end", "\"bad \\xFF\\xFE end\""},
        {"cut \xE9\x87", "\"cut \\xE9\\x87\""},            // a character missing its last byte
        {"\xC0\xAF overlong", "\"\\xC0\\xAF overlong\""},  // an overlong slash is not UTF-8
        {"\xED\xA0\x80 surrogate", "\"\\xED\\xA0\\x80 surrogate\""},
        {"\x80\xBF", "\"\\x80\\xBF\""},    // continuation bytes with no lead
        {"\xE4\xB8x", "\"\\xE4\\xB8x\""},  // a character cut short mid-text
        {std::string(250, 'x'), "\"" + std::string(200, 'x') + "…\" (250 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::QuoteForLog(c.value), c.quoted) << c.value.size();
}

TEST(Log, ALongLineIsCutSayingHowLongItWasAndBytesThatAreNotTextAreEscaped) {
    LogCapture log;
    // The 26 characters of the prefix plus 5,000,000 make the 5,000,026 bytes that the cut line
    // must report.
    const std::string huge(5'000'000, 'z');
    engine::Log::Error("Preference \"record\" holds " + huge);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_LT(line.size(), 2100u);
    EXPECT_NE(line.find("(a line of 5000026 bytes, cut)"), std::string::npos)
        << line.substr(line.size() - 60);

    engine::Log::Error("levels.json: parse error at byte 3: last read: '\x80\xFF'");
    EXPECT_EQ(log.Lines()[1].text, "levels.json: parse error at byte 3: last read: '\\x80\\xFF'");

    // A cut never splits a character.
    engine::Log::Info(std::string(1999, 'a') + "\xE9\x87\x91" + std::string(10, 'b'));
    // The three-byte character fills bytes 1999 to 2001, so a cut after 2000 bytes would fall
    // inside it. The line stops before it, after 1999 letters, and reports 1999 + 3 + 10 = 2012
    // bytes.
    EXPECT_EQ(log.Lines()[2].text.substr(1995), "aaaa… (a line of 2012 bytes, cut)");
}
