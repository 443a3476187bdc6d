/*
 * Checks the text Format produces and the faults CheckFormatMask reports, mostly as masks paired
 * with exact expected strings. Well-formed masks are grouped by kind: plain, aligned, floating and
 * integer. A faulty item must come back as written with one logged error, so that test captures
 * the log separately for each mask.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "core/text/Format.h"
#include "support/LogCapture.h"

using KelCommon::Core::CheckFormatMask;
using KelCommon::Core::Format;

TEST(Format, ReplacesItemsByIndexAndEscapesBraces) {
    EXPECT_EQ(Format("{0} / {1}", 0, 500), "0 / 500");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // The outer pairs {{ and }} each give one literal brace, and the {0} left between them is the
    // item.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("COLLECT <sprite name=cash> \n{0}", 250), "COLLECT <sprite name=cash> \n250");
}

TEST(Format, PlainFormsOfEachKind) {
    EXPECT_EQ(Format("{0}", 250), "250");
    EXPECT_EQ(Format("{0}", -3), "-3");
    // Does not fit in 32 bits, so the argument must keep its full width.
    EXPECT_EQ(Format("{0}", int64_t{638400000000000000}), "638400000000000000");
    EXPECT_EQ(Format("{0}", 0.5f), "0.5");
    // Widened to double, 0.1f is 0.10000000149..., so the shortest text has to be found for the
    // float itself.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 1.0f), "1");
    EXPECT_EQ(Format("{0}", 2.25), "2.25");
    EXPECT_EQ(Format("{0}", true), "True");
    EXPECT_EQ(Format("{0}", false), "False");
    EXPECT_EQ(Format("{0}", std::string("text")), "text");
    EXPECT_EQ(Format("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(Format, AlignmentPadsShortTextOnly) {
    // A negative width pads on the right: nine characters get eleven spaces. A positive one pads
    // on the left, and longer text is not cut.
    EXPECT_EQ(Format("<b>{0,-20}</b>", "ModelGame"), "<b>ModelGame           </b>");
    EXPECT_EQ(Format("[{0,8}]", 42), "[      42]");
    EXPECT_EQ(Format("[{0,-4}]", "longer"), "[longer]");
    // The specifier applies first, giving "2.3", and the width then adds three spaces.
    EXPECT_EQ(Format("[{0,6:F1}]", 2.345f), "[   2.3]");
}

struct SpecCase {
    const char* mask;
    double value;
    const char* expected;
};

// Without this, GoogleTest would print the struct as raw bytes.
void PrintTo(const SpecCase& c, std::ostream* os) {
    *os << c.mask << " of " << c.value;
}

class FormatSpecifiers : public testing::TestWithParam<SpecCase> {};

TEST_P(FormatSpecifiers, FloatingValues) {
    const SpecCase& c = GetParam();
    EXPECT_EQ(Format(c.mask, c.value), c.expected) << c.mask << " with " << c.value;
}

// Halves round away from zero: 2.25 gives 2.3 and 2.5 gives 3. The double 2.675 lies just below
// its decimal form, yet gives 2.68, so rounding follows the decimal digits. A value that rounds to
// zero loses its minus sign, and a trailing comma divides by 1000, so 12345 gives 12.
INSTANTIATE_TEST_SUITE_P(Table, FormatSpecifiers,
                         testing::Values(SpecCase{"{0:F1}", 2.25, "2.3"}, SpecCase{"{0:F1}", -2.25, "-2.3"},
                                         SpecCase{"{0:F2}", 2.675, "2.68"}, SpecCase{"{0:F}", 3.0, "3.00"},
                                         SpecCase{"{0:F0}", 2.5, "3"}, SpecCase{"{0:F1}", 9.96, "10.0"},
                                         SpecCase{"{0:F1}", -0.04, "0.0"},
                                         SpecCase{"{0:N0}", 1234567.0, "1,234,567"},
                                         SpecCase{"{0:N2}", 1234.5, "1,234.50"},
                                         SpecCase{"{0:N0}", 999.5, "1,000"}, SpecCase{"{0:0.0}", 0.25, "0.3"},
                                         SpecCase{"{0:0.0}", 12.0, "12.0"}, SpecCase{"{0:0.##}", 1.5, "1.5"},
                                         SpecCase{"{0:0.##}", 2.0, "2"}, SpecCase{"{0:#.##}", 0.5, ".5"},
                                         SpecCase{"{0:#,##0}", 1234567.0, "1,234,567"},
                                         SpecCase{"{0:00}", 7.0, "07"}, SpecCase{"{0:0%}", 0.25, "25%"},
                                         SpecCase{"{0:0.0 'km'}", 1.25, "1.3 km"},
                                         SpecCase{"{0:$0}", -5.0, "-$5"}, SpecCase{"{0:0,}", 12345.0, "12"}));

TEST(Format, IntegerSpecifiers) {
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 1, 5), "01:05");
    EXPECT_EQ(Format("{0:D2}", 123), "123");
    // D counts digits only, so the sign comes on top of the three.
    EXPECT_EQ(Format("{0:D3}", -7), "-007");
    // The magnitude of this value does not fit in int64_t, so simply negating it would overflow.
    EXPECT_EQ(Format("{0:D}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format("{0:X}", 255), "FF");
    EXPECT_EQ(Format("{0:x4}", 255), "00ff");
    // A negative int shows its 32-bit pattern, hence eight digits.
    EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
    EXPECT_EQ(Format("{0:N0}", 1500), "1,500");
    EXPECT_EQ(Format("{0:F1}", 3), "3.0");
    EXPECT_EQ(Format("{0:00}", -3), "-03");
}

TEST(Format, TextIgnoresNumberFormats) {
    EXPECT_EQ(Format("{0:D2}", "ab"), "ab");
}

TEST(Format, FaultyMasksLogAnErrorAndKeepTheItemAsWritten) {
    struct Case {
        const char* mask;
        const char* expected;
    };
    // With one argument, index 1 is out of range. Width 1001 is refused, and so is -2147483648,
    // whose magnitude does not fit in a 32-bit int.
    const Case cases[] = {{"{1}", "{1}"},
                          {"{0", "{0"},
                          {"x}", "x}"},
                          {"{a}", "{a}"},
                          {"{0:Q}", "{0:Q}"},
                          {"{0:D2}", "{0:D2}"},
                          {"{0,x}", "{0,x}"},
                          {"{0:0;0}", "{0:0;0}"},
                          {"{0:0'x}", "{0:0'x}"},
                          {"{0,1001}", "{0,1001}"},
                          {"{0,-2147483648}", "{0,-2147483648}"}};
    for (const Case& c : cases) {
        // Created anew for each mask, so the count of one belongs to that mask alone.
        testing_support::LogCapture log;
        // 1.5 is not an integer, so D2 does not apply to it.
        EXPECT_EQ(Format(c.mask, 1.5), c.expected) << c.mask;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << c.mask;
        EXPECT_TRUE(log.Contains(c.mask)) << c.mask;
    }
}

TEST(Format, CheckFormatMaskNamesTheFault) {
    EXPECT_EQ(CheckFormatMask("{0} / {1}", 2), std::nullopt);
    // D2 passes here although Format rejects it for 1.5, because this check gets only the number
    // of arguments and not their types.
    EXPECT_EQ(CheckFormatMask("{0:D2}:{1:00}", 2), std::nullopt);
    EXPECT_NE(CheckFormatMask("{0} / {1}", 1), std::nullopt);
    EXPECT_NE(CheckFormatMask("{0:Z}", 1), std::nullopt);
    EXPECT_NE(CheckFormatMask("{0", 1), std::nullopt);
}
