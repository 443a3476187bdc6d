/*
 * Checks that a CommandSet accepts the commands it was built with and answers any other with false
 * and one warning that lists the valid ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/signals/CommandSet.h"
#include "support/LogCapture.h"

namespace {

using KelCommon::Core::CommandSet;

// The owner's name comes first and the commands follow, in the order in which the warnings list
// them.
constexpr CommandSet kDesk{"ModelDesk", "hire", "upgrade"};

TEST(CommandSet, ItTakesItsOwnCommandsQuietlyAndWarnsOfAnyOtherNamingWhatItTakes) {
    testing_support::LogCapture log;
    EXPECT_TRUE(kDesk.Accept("hire", "Garage/Desk"));
    EXPECT_TRUE(kDesk.Accept("upgrade"));
    EXPECT_TRUE(log.Lines().empty());

    // An empty place drops the "at" part of the warning, and matching is case-sensitive, so "Hire"
    // is refused.
    const struct {
        const char* command;
        const char* where;
        const char* warning;
    } cases[] = {
        {"hier", "Garage/Desk",
         "ModelDesk at Garage/Desk: unknown command \"hier\" (it takes: hire, upgrade)"},
        {"", "", "ModelDesk: unknown command \"\" (it takes: hire, upgrade)"},
        {"Hire", "", "ModelDesk: unknown command \"Hire\" (it takes: hire, upgrade)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        testing_support::LogCapture one;
        EXPECT_FALSE(kDesk.Accept(c.command, c.where));
        EXPECT_EQ(one.Count(engine::LogLevel::Warning, c.warning), 1);
    }
}

TEST(CommandSet, AnOverlongCommandIsQuotedShortInItsWarning) {
    testing_support::LogCapture log;
    const std::string flood(5000, 'x');
    EXPECT_FALSE(kDesk.Accept(flood));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The limit covers the whole line, so most of the 5000 characters must have been cut.
    EXPECT_LT(log.Lines()[0].text.size(), 200u);
}

}  // namespace
