/*
 * Checks the clock that tests drive by hand and the one that reads the system. Both give seconds
 * since they started and wall time in ticks of 100 nanoseconds counted from year one, in UTC and
 * with the zone offset added. The manual clock has two ways to move: advancing carries both times
 * along, while jumping changes wall time alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/time/ManualClock.h"
#include "engine/time/RealClock.h"

namespace {

TEST(TimeClockTest, ManualClockAdvancesRealAndWallTimeTogether) {
    // Starts at the Unix epoch in a zone two hours ahead of UTC. At 10,000,000 ticks a second, 1.5
    // seconds are 15,000,000 ticks.
    engine::ManualClock clock(engine::kUnixEpochTicks, 2 * 3600 * engine::kTicksPerSecond);
    clock.Advance(1.5);
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 1.5);
    EXPECT_EQ(clock.UtcTicks(), engine::kUnixEpochTicks + 15'000'000);
    EXPECT_EQ(clock.LocalTicks(), clock.UtcTicks() + 2 * 3600 * engine::kTicksPerSecond);
}

TEST(TimeClockTest, ManualWallClockJumpsWithoutRealTime) {
    engine::ManualClock clock;
    auto before = clock.LocalTicks();
    clock.JumpWallClock(24 * 3600.0);  // the game was closed for a day
    // A day is 86,400 seconds of 10,000,000 ticks each.
    EXPECT_EQ(clock.LocalTicks() - before, 864'000'000'000LL);
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 0.0);
}

TEST(TimeClockTest, ManualClockDefaultsToTheFirstOfJanuary2024) {
    // 2024-01-01 is day 738'885 since 0001-01-01 in the proleptic Gregorian calendar.
    EXPECT_EQ(engine::ManualClock().UtcTicks(), 738'885LL * 86'400 * engine::kTicksPerSecond);
}

TEST(TimeClockTest, RealClockTicksCountFromYearOne) {
    engine::RealClock clock;
    auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto ticks = clock.UtcTicks();
    // The two times are read one after the other and cut to whole seconds, so they may differ a
    // little.
    EXPECT_NEAR(static_cast<double>((ticks - engine::kUnixEpochTicks) / engine::kTicksPerSecond),
                static_cast<double>(sinceEpoch), 2.0);
    // Local and UTC time come from separate reads, so the difference may be off by the time
    // between them; 1e7 ticks allow one second.
    EXPECT_NEAR(static_cast<double>(clock.LocalTicks() - clock.UtcTicks() - clock.ZoneOffsetTicks()), 0.0,
                1e7);
    EXPECT_EQ(clock.ZoneOffsetTicks() % (60 * engine::kTicksPerSecond), 0) << "zones are whole minutes";
}

TEST(TimeClockTest, RealClockIsMonotonicFromStartUp) {
    engine::RealClock clock;
    double first = clock.RealSeconds();
    // The pause makes the strict comparison below hold even if the clock ticks coarsely.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    double second = clock.RealSeconds();
    EXPECT_GE(first, 0.0);
    EXPECT_GT(second, first);
}

}  // namespace
