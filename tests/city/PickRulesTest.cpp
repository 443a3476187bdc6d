/*
 * Checks the plain functions that decide a ride: where it starts and ends, which kind it is, how
 * its time is shown, whether a careful ride is won and what it pays. They are called with bare
 * numbers and positions, so no world or scene is needed. Randomness comes in as a Random with a
 * fixed seed, or as a ready number for RollMode, which keeps each run repeatable.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "city/customers/PickRules.h"
#include "presentation/utils/Random.h"

namespace pick_testing {
namespace {

using City::CustomerSystem::CustomerMode;
namespace Rules = City::CustomerSystem::PickRules;
using KelCommon::Utils::Random;

TEST(PickRules, APickPointIsNeverTheLastDropPointAndEveryOtherPointComesUp) {
    Random random(1);
    std::set<std::size_t> seen;
    // With three allowed points, 300 draws make it practically impossible for one to stay unseen
    // by chance, so a missing index points to the rule and not to luck.
    for (int i = 0; i < 300; ++i) {
        const auto pick = Rules::ChoosePick(4, std::size_t{2}, false, random);
        ASSERT_TRUE(pick.has_value());
        EXPECT_NE(*pick, 2u);
        seen.insert(*pick);
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{0, 1, 3}));
}

TEST(PickRules, TheFirstRideMayStartAtAnyPoint) {
    Random random(2);
    std::set<std::size_t> seen;
    // An empty last drop point excludes nothing, so all three indices have to turn up.
    for (int i = 0; i < 300; ++i) seen.insert(*Rules::ChoosePick(3, std::nullopt, false, random));
    EXPECT_EQ(seen, (std::set<std::size_t>{0, 1, 2}));
}

TEST(PickRules, ADropPointLiesAtLeastTheLeastDistanceFromThePickPoint) {
    // Point 1 sits exactly at the least distance (it counts), point 2 just inside it.
    const std::vector<glm::vec3> positions{{0, 0, 0}, {3, 0, 4}, {2.9f, 0, 4}, {-10, 0, 0}};
    Random random(3);
    std::set<std::size_t> seen;
    for (int i = 0; i < 300; ++i) {
        bool found = false;
        // From point 0 the distances are 5 for point 1 (3, 4, 5 triangle), about 4.94 for point 2
        // and 10 for point 3. With a least distance of 5, points 1 and 3 are left to draw from.
        const auto drop = Rules::ChooseDrop(positions, 0, 5.0f, false, random, &found);
        ASSERT_TRUE(drop.has_value());
        EXPECT_TRUE(found);
        seen.insert(*drop);
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{1, 3}));
}

TEST(PickRules, ScenesWithTooFewPointsStillGetAnAnswerInsteadOfAnEndlessDraw) {
    Random random(4);
    EXPECT_EQ(Rules::ChoosePick(0, std::nullopt, false, random), std::nullopt);
    // The single point is also the last drop point, yet it is returned, because a repeated point
    // is better than no ride.
    EXPECT_EQ(Rules::ChoosePick(1, std::size_t{0}, false, random), std::optional<std::size_t>(0));

    const std::vector<glm::vec3> close{{0, 0, 0}, {1, 0, 0}, {0, 0, 2}};
    // Starts as true so that the check below proves the call wrote false into it.
    bool found = true;
    // The points lie 0, 1 and 2 units from the pick point, all short of 50. The answer is still a
    // point, index 2, which is the farthest, and the flag reports that the distance was not met.
    EXPECT_EQ(Rules::ChooseDrop(close, 0, 50.0f, false, random, &found), std::optional<std::size_t>(2));
    EXPECT_FALSE(found);
    const std::vector<glm::vec3> alone{{5, 0, 5}};
    EXPECT_EQ(Rules::ChooseDrop(alone, 0, 1.0f, false, random, &found), std::optional<std::size_t>(0));
    EXPECT_FALSE(found);
    EXPECT_EQ(Rules::ChooseDrop({}, 0, 1.0f, false, random, &found), std::nullopt);
}

TEST(PickRules, ATutorialRideGoesFromTheFirstPointToTheLastAfterTheSameDrawAsAnyRide) {
    const std::vector<glm::vec3> positions{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    Random tutorial(5);
    Random normal(5);
    for (int i = 0; i < 20; ++i) {
        // Point 0 is passed as the last drop point and is still chosen, so the tutorial choice
        // overrides the rule against repeating it.
        EXPECT_EQ(Rules::ChoosePick(4, std::size_t{0}, true, tutorial), std::optional<std::size_t>(0));
        Rules::ChoosePick(4, std::size_t{0}, false, normal);
        EXPECT_EQ(Rules::ChooseDrop(positions, 0, 15.0f, true, tutorial), std::optional<std::size_t>(3));
        Rules::ChooseDrop(positions, 0, 15.0f, false, normal);
    }
    // Both generators moved on alike: the fixed tutorial points do not skip the draw.
    EXPECT_EQ(tutorial.NextInt32(), normal.NextInt32());
}

TEST(PickRules, TheRideKindFollowsTheWeights) {
    // The unit range is shared out in the order none, safe, time. Weights 2, 2 and 1 add up to 5,
    // so none takes 0 to 0.2, safe 0.2 to 0.6 and time the rest, and a value on a border belongs
    // to the later kind. With all weights zero the result is a timed ride.
    const struct {
        float unit;
        int32_t time, safe, none;
        CustomerMode kind;
    } cases[] = {
        {0.0f, 2, 2, 1, CustomerMode::None},  {0.199f, 2, 2, 1, CustomerMode::None},
        {0.2f, 2, 2, 1, CustomerMode::Safe},  {0.599f, 2, 2, 1, CustomerMode::Safe},
        {0.6f, 2, 2, 1, CustomerMode::Time},  {0.999f, 2, 2, 1, CustomerMode::Time},
        {0.5f, 1, 0, 0, CustomerMode::Time},  {0.0f, 0, 1, 0, CustomerMode::Safe},
        {0.99f, 0, 0, 1, CustomerMode::None}, {0.5f, 0, 0, 0, CustomerMode::Time},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::RollMode(c.unit, c.time, c.safe, c.none), c.kind)
            << c.unit << " with " << c.time << "/" << c.safe << "/" << c.none;
}

TEST(PickRules, TheCountdownShowsWholeMinutesAndSecondsOfTheTimeRoundedToMilliseconds) {
    // Rounding comes first, then whole seconds are cut off: 59.9996 s becomes 60000 ms and shows
    // 01:00, while 29.9 s stays at 00:29. Minutes run past 59 without an hour field, so 3725 s
    // shows 62:05.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {29.9f, "00:29"},    {75.5f, "01:15"},  {0.05f, "00:00"},   {0.0f, "00:00"},
        {59.9996f, "01:00"}, {600.0f, "10:00"}, {3725.0f, "62:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(Rules::TimerText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(Rules::RoundedMilliseconds(0.0004f), 0);
    EXPECT_EQ(Rules::RoundedMilliseconds(0.05f), 50);
}

TEST(PickRules, ACarefulRideFailsAtTheAllowedDamageAndCountsRepairsAsChangeToo) {
    // The share is the distance from the starting health divided by the allowed damage: 90.5 gives
    // 9.5 / 10 = 0.95 and is still won. A share of 1 is already lost, and a repair to 110 reaches
    // it just as a loss to 90 does.
    const struct {
        float health;
        bool won;
        float share;
    } cases[] = {
        {100.0f, true, 0.0f}, {95.0f, true, 0.5f},  {90.5f, true, 0.95f},
        {90.0f, false, 1.0f}, {80.0f, false, 2.0f}, {110.0f, false, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::SafeRideWon(c.health, 100.0f, 10.0f), c.won) << c.health;
        EXPECT_NEAR(Rules::DamageShare(c.health, 100.0f, 10.0f), c.share, 1e-5f) << c.health;
    }
}

TEST(PickRules, TheFareDependsOnTheKindAndTheResult) {
    // The three amounts are the fare for a win, for a loss and for a free ride. The last two
    // checks show that a free ride pays its 50 whatever the result flag says.
    EXPECT_EQ(Rules::Fare(CustomerMode::Time, true, 100, 10, 50), 100);
    EXPECT_EQ(Rules::Fare(CustomerMode::Safe, false, 100, 10, 50), 10);
    EXPECT_EQ(Rules::Fare(CustomerMode::None, false, 100, 10, 50), 50);
    EXPECT_EQ(Rules::Fare(CustomerMode::None, true, 100, 10, 50), 50);
}

}  // namespace
}  // namespace pick_testing
