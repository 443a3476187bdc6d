/*
 * Checks how the rating model applies signed changes, stores them, and turns the rating into
 * progress and a win that is announced once. Init sets the target, Update or a direct SetValue
 * moves the rating, and the recorded dialog_win commands show whether the win was announced. Two
 * tests build new models over prepared stored values instead, to see what loading makes of them.
 */
#include <climits>

#include "economy/balance/ModelBalance.h"
#include "economy/rating/ModelRating.h"
#include "tests/economy/EconomyFixture.h"

namespace economy_tests {
namespace {

using RatingTest = EconomyTest;

Core::LevelLoader::LevelEntry LevelWithTarget(float target) {
    Core::LevelLoader::LevelEntry level;
    level.ratingTarget = target;
    return level;
}

TEST_F(RatingTest, UpdateClampsAtZeroAndSaturatesAtTheTop) {
    rating->Init(LevelWithTarget(1.0e12f));  // out of reach: no completion in this table
    // INT_MAX + INT_MIN is -1, so it clamps to 0, while INT_MAX - 1 + 10 would overflow 32 bits
    // and has to stop at INT_MAX.
    const struct {
        int32_t start;
        int32_t delta;
        int32_t after;
    } cases[] = {
        {20, -50, 0},
        {20, 5, 25},
        {0, INT_MIN, 0},
        {INT_MAX, INT_MIN, 0},
        {1000, INT_MIN, 0},
        {INT_MAX - 1, 10, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        rating->Rating().SetValue(c.start);
        rating->Update(c.delta);
        EXPECT_EQ(Rating(), c.after) << c.start << " + " << c.delta;
        // The clamped value must also reach the store. The fallback of -1 can't be a clamped
        // rating, so a missing key fails the check.
        EXPECT_EQ(store.GetInt("Rating", -1), c.after);
    }
}

TEST_F(RatingTest, ReachingTheTargetCompletesTheLevelOnce) {
    rating->Init(LevelWithTarget(200.0f));
    rating->Rating().SetValue(199);
    // Setting the value directly is enough to refresh the progress; no Update has run yet.
    EXPECT_FLOAT_EQ(rating->Progress().Value(), 199.0f / 200.0f);
    // Earlier commands are dropped so that the counts below start from the step that completes the
    // level.
    game.commands.clear();

    rating->Update(1);
    EXPECT_FLOAT_EQ(rating->Progress().Value(), 1.0f);
    EXPECT_TRUE(rating->LevelComplete().Value());
    EXPECT_EQ(store.GetInt("LevelComplete", -1), 1);
    EXPECT_EQ(game.Count("dialog_win"), 1);

    // Past the target the rating still grows, but progress stays at 1 rather than 205 / 200, and
    // the win is not announced again.
    rating->Update(5);
    EXPECT_EQ(Rating(), 205);
    EXPECT_FLOAT_EQ(rating->Progress().Value(), 1.0f);
    EXPECT_EQ(game.Count("dialog_win"), 1);
}

TEST_F(RatingTest, InitRechecksACarriedRatingAgainstTheNewTarget) {
    rating->Init(LevelWithTarget(1000.0f));
    rating->Rating().SetValue(60);
    std::vector<bool> flags;
    rating->LevelComplete().Listeners().Add([&](const bool& done) { flags.push_back(done); });

    rating->Init(LevelWithTarget(50.0f));
    // Init first lowers the flag, then raises it because the carried 60 already meets the new
    // target of 50. Listeners hear both steps, without any Update.
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(game.Count("dialog_win"), 1);
}

TEST_F(RatingTest, TargetZeroCompletesAtOnceEvenWithRatingZero) {
    // A plain division would be 0 / 0 here, so a zero target has to count as reached.
    rating->Init(LevelWithTarget(0.0f));
    EXPECT_FLOAT_EQ(rating->Progress().Value(), 1.0f);
    EXPECT_TRUE(rating->LevelComplete().Value());
    EXPECT_EQ(game.Count("dialog_win"), 1);
}

TEST_F(RatingTest, ResetAfterCompletionDropsProgressButKeepsTheFlagUntilTheNextInit) {
    rating->Init(LevelWithTarget(10.0f));
    rating->Update(10);
    ASSERT_TRUE(rating->LevelComplete().Value());
    // INT_MIN works as a reset because Update clamps at zero. The completion flag is not
    // recomputed downwards here; the next Init clears it.
    rating->Update(INT_MIN);
    EXPECT_EQ(Rating(), 0);
    EXPECT_FLOAT_EQ(rating->Progress().Value(), 0.0f);
    EXPECT_TRUE(rating->LevelComplete().Value());
    rating->Init(LevelWithTarget(20.0f));
    EXPECT_FALSE(rating->LevelComplete().Value());
}

TEST_F(RatingTest, AStoredRatingAboveTheDefaultTargetLoadsWithoutTellingAnyone) {
    store.SetInt("Rating", 150);
    store.SetInt("LevelComplete", 0);
    ObservableService<Core::Game::IGame>::Release(&game);  // the game model is installed last
    Core::Rating::ModelRating reloaded;
    EXPECT_EQ(reloaded.Rating().Value(), 150);
    // 150 is above the default target of 100, so progress is full, yet the flag keeps its stored 0
    // and no command goes out.
    EXPECT_FALSE(reloaded.LevelComplete().Value());
    EXPECT_FLOAT_EQ(reloaded.Progress().Value(), 1.0f);
    EXPECT_TRUE(game.commands.empty());
    EXPECT_EQ(reloaded.Target(), 100.0f);
}

TEST_F(RatingTest, ANegativeStoredRatingOrBalanceLoadsAsZero) {
    for (const int32_t stored : {-1, INT_MIN}) {
        SCOPED_TRACE(stored);
        store.SetInt("Rating", stored);
        store.SetInt("Balance", stored);
        Core::Rating::ModelRating loadedRating;
        KelCommon::Utils::Balance::ModelBalance loadedBalance;
        EXPECT_EQ(loadedRating.Rating().Value(), 0);
        EXPECT_FLOAT_EQ(loadedRating.Progress().Value(), 0.0f);
        // The corrected zero is written back to the store as well; the fallback of -5 tells it
        // apart from a missing key.
        EXPECT_EQ(store.GetInt("Rating", -5), 0);
        EXPECT_EQ(loadedBalance.Observable().Value(), 0);
        EXPECT_TRUE(loadedBalance.TryPay(0));  // a free car can be had again
    }
    store.SetInt("Balance", 25);
    KelCommon::Utils::Balance::ModelBalance kept;
    EXPECT_EQ(kept.Observable().Value(), 25);
}

}  // namespace
}  // namespace economy_tests
