/*
 * Checks the free helper functions: arc interpolation, random and hashed picks, Perlin noise and
 * text formatting. Statistical tests seed the shared generator behind Rnd() first, so their counts
 * repeat from run to run. The drifting noise sequence reads a replaceable clock, which its test
 * drives by hand and resets at the end. Both the generator and the clock are shared state, so a
 * test that relies on either has to set it itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/text/EnumNames.h"
#include "presentation/utils/ComponentHelpers.h"  // one Helpers namespace across its headers
#include "presentation/utils/FindObservable.h"
#include "presentation/utils/Helpers.h"
#include "presentation/utils/PerlinNoise.h"

namespace Helpers = KelCommon::Utils::Helpers;
using KelCommon::Utils::PerlinNoise;
using KelCommon::Utils::Random;

namespace helpers_tests {
enum class Weather { Sun, Rain, Fog };
KEL_ENUM_NAMES(Weather, "Sun", "Rain", "Fog")
}  // namespace helpers_tests

TEST(LerpParab, FollowsTheArcAndClampsItsProgress) {
    struct Case {
        float pt;
        glm::vec3 expected;
    };
    const glm::vec3 from(0, 0, 0);
    const glm::vec3 to(10, 0, 0);
    // With height 3 the arc is at 3 × 0.75 = 2.25 halfway and back on the chord at both ends.
    // Progress outside 0 to 1 is clamped, so 1.7 gives the end point and -0.5 the start.
    for (const Case c :
         {Case{0.5f, {5, 2.25f, 0}}, Case{0.0f, from}, Case{1.0f, to}, Case{1.7f, to}, Case{-0.5f, from}}) {
        const glm::vec3 p = Helpers::LerpParab(from, to, c.pt, 3.0f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.pt;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.pt;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.pt;
    }
}

TEST(LerpParab, RisesThreeQuartersOfTheHeightOverTheMiddleOfAnyChord) {
    const glm::vec3 from(-2, 1, 4);
    const glm::vec3 to(6, 5, -8);
    const glm::vec3 p = Helpers::LerpParab(from, to, 0.5f, 4.0f);
    // The rise is added to the chord and only along y: the middle is (2, 3, -2), and height 4 adds
    // 3, giving y 6.
    const glm::vec3 middle = (from + to) * 0.5f;
    EXPECT_NEAR(p.x, middle.x, 1e-5f);
    EXPECT_NEAR(p.y, middle.y + 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, middle.z, 1e-5f);
}

// An empty collection is valid input: the result is a default value of the element type, an empty
// string or a null pointer here.
TEST(RandomPicks, EmptyCollectionsGiveAnEmptyElement) {
    const std::vector<std::string> none;
    EXPECT_EQ(Helpers::GetRandomItem(none), "");
    EXPECT_EQ(Helpers::GetHashedItem(none, std::string("seed")), "");
    const std::vector<const int*> pointers;
    EXPECT_EQ(Helpers::GetRandomItem(pointers), nullptr);
}

TEST(RandomPicks, TheSameSeedPicksTheSameElement) {
    const std::vector<std::string> items{"a", "b", "c", "d", "e"};
    const int seedObject = 0;
    // The seed here is a pointer, whose value stays the same throughout the test, so repeated
    // picks must agree.
    const std::string first = Helpers::GetHashedItem(items, &seedObject);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Helpers::GetHashedItem(items, &seedObject), first);
    std::set<std::string> picked;
    // A hundred different seeds must reach all five items, which rules out a hash that favours a
    // few positions.
    for (int seed = 0; seed < 100; ++seed) picked.insert(Helpers::GetHashedItem(items, seed));
    EXPECT_EQ(picked.size(), items.size());
}

TEST(RandomPicks, EveryElementAndEnumMemberComesUpAboutEquallyOften) {
    Helpers::Rnd().Seed(12345);
    const std::array<int, 4> items{10, 20, 30, 40};
    std::map<int, int> items4;
    std::map<helpers_tests::Weather, int> weathers;
    const int draws = 12000;
    for (int i = 0; i < draws; ++i) {
        ++items4[Helpers::GetRandomItem(items)];
        ++weathers[Helpers::GetRandomEnum<helpers_tests::Weather>()];
    }
    // The maps hold only what was drawn, so an item that never came up would escape the loop
    // below; the size check catches it.
    ASSERT_EQ(items4.size(), 4u);
    // 12000 draws over four items should give 3000 each, with 600 either way allowed; the three
    // enum members should get 4000 each with the same margin.
    for (const auto& [item, count] : items4) EXPECT_NEAR(count, draws / 4, draws / 20) << item;
    ASSERT_EQ(weathers.size(), 3u);
    for (const auto& [weather, count] : weathers) EXPECT_NEAR(count, draws / 3, draws / 20);
}

TEST(RandomPicks, ChanceIsTheProbabilityOfTrue) {
    Helpers::Rnd().Seed(7);
    int never = 0;
    int always = 0;
    int quarter = 0;
    for (int i = 0; i < 10000; ++i) {
        never += Helpers::Chance(0.0f) ? 1 : 0;
        always += Helpers::Chance(1.0f) ? 1 : 0;
        quarter += Helpers::Chance(0.25f) ? 1 : 0;
    }
    // The extremes are exact, not approximate: probability 0 must never succeed and probability 1
    // must never fail.
    EXPECT_EQ(never, 0);
    EXPECT_EQ(always, 10000);
    EXPECT_NEAR(quarter, 2500, 200);
}

TEST(RandomPicks, ASeedRepeatsTheSequenceAndRangesHoldTheirBounds) {
    Random a(99);
    Random b(99);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const int32_t n = a.Next(8, 12);
        EXPECT_EQ(n, b.Next(8, 12));
        seen.insert(n);
        const float v = a.Value();
        // The value is discarded, but the draw keeps b in step with a; otherwise the next Next()
        // comparison would be between different positions of the sequence.
        b.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    // The upper bound is exclusive, so 12 must not appear.
    EXPECT_EQ(seen, (std::set<int32_t>{8, 9, 10, 11}));
    // A range of size zero yields index 0, so a caller must check for an empty collection before
    // using it.
    EXPECT_EQ(a.Index(0), 0u);
}

TEST(PerlinNoise, StaysWithinZeroAndOneAndIsHalfOnTheLattice) {
    // Both start at the opposite end of the range so that the samples replace them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        const float n = PerlinNoise(i * 0.137, i * 0.071 - 30.0);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.3f);  // it really moves
    EXPECT_GT(highest, 0.7f);
    // Whole-number coordinates are lattice points, where the noise is exactly one half.
    EXPECT_EQ(PerlinNoise(3.0, -7.0), 0.5f);
}

TEST(PerlinNoise, IsSmoothAndRepeatableEvenFarFromTheOrigin) {
    // The larger values lie at the edges of the 32-bit integer range and far past it. The walk
    // goes along y because near 1e15 neighbouring doubles are 0.125 apart, so steps of 0.01 in x
    // would be lost.
    for (const double x : {0.3, -2147483648.0, 2147483520.0, 1e15}) {
        float previous = PerlinNoise(x, 0.25);
        EXPECT_EQ(previous, PerlinNoise(x, 0.25));
        float spread = 0.0f;
        for (int i = 1; i <= 300; ++i) {
            const float n = PerlinNoise(x, 0.25 + i * 0.01);
            EXPECT_LT(std::fabs(n - previous), 0.05f) << x;
            EXPECT_GE(n, 0.0f);
            EXPECT_LE(n, 1.0f);
            spread = std::max(spread, std::fabs(n - 0.5f));
            previous = n;
        }
        EXPECT_GT(spread, 0.05f) << x;
    }
    // NaN has no lattice cell, and the agreed result is the midpoint rather than another NaN.
    EXPECT_EQ(PerlinNoise(std::nan(""), 1.0), 0.5f);
}

TEST(PerlinSequence, DriftsWithRealTime) {
    double now = 0.0;
    Helpers::SetRealTimeSource([&] { return now; });
    Helpers::Rnd().Seed(3);
    const auto sequence = Helpers::GetPerlinSequence();
    now = 10.3;
    const float at = sequence();
    // The value depends on the clock, not on the number of calls, so asking twice at the same time
    // gives the same answer.
    EXPECT_EQ(sequence(), at);
    float previous = at;
    float spread = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        now += 1.0 / 60.0;
        const float value = sequence();
        EXPECT_LT(std::fabs(value - previous), 0.05f);
        spread = std::max(spread, std::fabs(value - at));
        previous = value;
    }
    EXPECT_GT(spread, 0.02f);
    // The installed clock captures the local `now` by reference, so it has to be removed before
    // this test returns.
    Helpers::SetRealTimeSource(nullptr);
}

TEST(HelpersText, PraiseMessagesAndFormatting) {
    ASSERT_EQ(Helpers::MsgWin().size(), 30u);
    EXPECT_EQ(Helpers::MsgWin().front(), "Tremendous!");
    EXPECT_EQ(Helpers::MsgWin()[25], "You are good...");
    EXPECT_EQ(Helpers::MsgWin().back(), "Excellent!");
    // Only the {0} placeholder is replaced; the sprite tag passes through untouched.
    EXPECT_EQ(Helpers::Format("BUY {0}<sprite name=cash>", 300), "BUY 300<sprite name=cash>");
}
