/*
 * Checks ComputePendingCash, which turns the time since a stored origin, a banked sum, an income
 * rate and a capacity into the coins waiting for collection. Three tests are tables whose origin
 * is kNow minus the elapsed ticks, so a negative elapsed value puts the origin in the future. The
 * others call the function directly with single awkward inputs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "economy/idle/PendingCash.h"
#include "engine/time/Clock.h"

namespace economy_tests {
namespace {

using Core::IdleGame::ComputePendingCash;

constexpr int64_t kNow = 638'400'000'000'000'000;  // some day in 2024, in local ticks
constexpr int64_t Seconds(double s) {
    return static_cast<int64_t>(s * engine::kTicksPerSecond);
}

struct PendingCase {
    const char* what;
    int64_t elapsedTicks;
    int32_t banked;
    float rate;
    int32_t capacity;
    int32_t pending;
};

TEST(PendingCash, GrowsAtTheRateRoundsHalfToEvenAndStopsAtTheCapacity) {
    // In the first row 10 banked + 10.25 s * 7.5 = 86.875, which rounds to 87. The 2.5 row rules
    // out rounding halves up, and the 3.5 row rules out cutting the fraction off.
    const PendingCase cases[] = {
        {"3 drivers at 2.0 and a dispatcher at 1.5 for 10.25 s", Seconds(10.25), 10, 7.5f, 1000, 87},
        {"2.5 coins round to even", Seconds(2.5), 0, 1.0f, 1000, 2},
        {"3.5 coins round to even", Seconds(3.5), 0, 1.0f, 1000, 4},
        {"a fraction below one half", Seconds(1.4), 0, 1.0f, 1000, 1},
        {"capped at the capacity", Seconds(50), 90, 1.0f, 100, 100},
        {"an hour more at the cap", Seconds(3650), 90, 1.0f, 100, 100},
        {"capacity 0 holds nothing", Seconds(60), 0, 5.0f, 0, 0},
        {"no staff earns nothing even from the year 1", kNow, 0, 0.0f, 500, 0},
        {"a day closed fills the cashier", Seconds(86400), 0, 0.5f, 500, 500},
        {"no time passed", 0, 33, 9.0f, 1000, 33},
    };
    for (const PendingCase& c : cases) {
        EXPECT_EQ(ComputePendingCash(kNow, kNow - c.elapsedTicks, c.banked, c.rate, c.capacity), c.pending)
            << c.what;
    }
}

TEST(PendingCash, AClockSetBackNeverShrinksThePile) {
    // The last row puts the origin at twice kNow, about 1.28e18, which still fits in 64 bits.
    const PendingCase cases[] = {
        {"an hour back (daylight saving)", -Seconds(3600), 40, 3.0f, 1000, 40},
        {"a day back with nothing banked", -Seconds(86400), 0, 3.0f, 1000, 0},
        {"back to the year 1", -kNow, 12, 100.0f, 1000, 12},
    };
    for (const PendingCase& c : cases) {
        EXPECT_EQ(ComputePendingCash(kNow, kNow - c.elapsedTicks, c.banked, c.rate, c.capacity), c.pending)
            << c.what;
    }
}

TEST(PendingCash, BankedCashIsKeptUnderASmallerCapacity) {
    // The tutorial's pile carried into level 1, whose first cashier record holds less.
    EXPECT_EQ(ComputePendingCash(kNow, kNow - Seconds(10), 150, 2.0f, 80), 150);
}

TEST(PendingCash, SumsBeyondThirtyTwoBitsSaturateAtTheCapacity) {
    // The first row earns 315,360,000 * 5000, about 1.6e12 coins, far past INT_MAX. In the last,
    // 3.0e38 * 10 exceeds even the float range.
    const PendingCase cases[] = {
        {"ten years at a high rate", Seconds(315'360'000), 0, 5000.0f, INT_MAX, INT_MAX},
        {"a full pile plus more", Seconds(1000), INT_MAX, 1000.0f, INT_MAX, INT_MAX},
        {"an absurd rate", Seconds(10), 0, 3.0e38f, 2000, 2000},
    };
    for (const PendingCase& c : cases) {
        EXPECT_EQ(ComputePendingCash(kNow, kNow - c.elapsedTicks, c.banked, c.rate, c.capacity), c.pending)
            << c.what;
    }
}

TEST(PendingCash, OriginsAtTheEndsOfTheClockNeitherWrapNorShrink) {
    // kNow - INT64_MIN does not fit in 64 bits; a wrapped difference would be negative, look like
    // a clock set back and leave 5 instead of 777.
    EXPECT_EQ(ComputePendingCash(kNow, INT64_MIN, 5, 1.0f, 777), 777);
    EXPECT_EQ(ComputePendingCash(INT64_MIN + 1, INT64_MAX, 5, 1.0f, 777), 5);
}

TEST(PendingCash, ACorruptNegativeBankCountsAsNothing) {
    // The bank is raised to 0 before the 4 earned coins are added; adding to -50 would give -46.
    EXPECT_EQ(ComputePendingCash(kNow, kNow - Seconds(4), -50, 1.0f, 100), 4);
}

}  // namespace
}  // namespace economy_tests
