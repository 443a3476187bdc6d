#include <gtest/gtest.h>

#include "support/LogCapture.h"

using testing_support::LogCapture;

TEST(Log, CaptureSeesEveryLevelAndRestoresThePreviousSink) {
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
