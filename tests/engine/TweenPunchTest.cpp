/*
 * Runs scale punches and vertical moves on one object in a small world and checks their path and
 * their exact end. Starting a tween returns a handle that reads false once the tween is finished
 * and removed. Time passes only through the fixture, which advances a manual clock and then runs a
 * frame, so a test knows how far a tween has come. The punch curve is also checked directly,
 * without a world.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/Tween.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : world(clock), object(world.CreateObject("Coin")) {}

    // Frames of 1/60 s; a component added in a frame starts in the next one.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so the frame sees the new time.
            clock.Advance(1.0 / 60.0);
            world.RunFrame();
        }
    }

    // Order matters: the world is built on the clock and the object is created in the world.
    engine::ManualClock clock;
    engine::World world;
    engine::SceneObject& object;
};

TEST_F(TweenTest, PunchScaleSquashesThenSettlesExactlyOnTheStartingScale) {
    object.GetTransform().SetLocalScale({2, 2, 2});
    auto tween = engine::Tweens::PunchScale(object.GetTransform(), {0, -0.3f, 0}, 1.0f, 5, 1.0f);
    float lowest = 2, highest = 2;
    int crossings = 0;
    float previous = 0;
    // 59 frames stay short of the one-second duration, so the samples are taken while the tween
    // still runs.
    for (int frame = 0; frame < 59; ++frame) {
        Run(1);
        const glm::vec3 s = object.GetTransform().LocalScale();
        // The punch has no x part, so x must stay exactly as it was.
        EXPECT_EQ(s.x, 2.0f);
        lowest = std::min(lowest, s.y);
        highest = std::max(highest, s.y);
        const float d = s.y - 2.0f;
        // Counts changes of sign around the resting scale. A sample exactly at rest is passed over
        // and the last non-zero side is kept, so a crossing that lands on zero is still counted
        // once.
        if (previous != 0 && d != 0 && (d > 0) != (previous > 0)) ++crossings;
        if (d != 0) previous = d;
    }
    EXPECT_LT(lowest, 2.0f - 0.2f) << "pushed by most of the punch";
    EXPECT_GT(highest, 2.05f) << "elastic: it swings back past the start";
    // Five full swings are ten half swings, with nine crossings between them.
    EXPECT_EQ(crossings, 9) << "five oscillations";
    // One frame goes to the start, so 61 frames in total take the tween to the end of its 60.
    Run(2);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(tween) << "removed once done";
}

TEST_F(TweenTest, PunchWithoutElasticityNeverGoesPastTheStart) {
    engine::Tweens::PunchScale(object.GetTransform(), {0, -0.3f, 0}, 0.5f, 4, 0.0f);
    for (int frame = 0; frame < 40; ++frame) {
        Run(1);
        // The push is downwards, so without elasticity the scale may return to 1 but not exceed
        // it. The 40 frames also cover the time after the end at frame 30 or so.
        EXPECT_LE(object.GetTransform().LocalScale().y, 1.0f);
    }
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(TweenTest, SecondPunchMidwayStillReturnsToTheRestScale) {
    engine::Tweens::PunchScale(object.GetTransform(), {0.5f, 0.5f, 0.5f}, 1.0f, 3, 1.0f);
    Run(10);
    ASSERT_NE(object.GetTransform().LocalScale(), glm::vec3(1));
    engine::Tweens::PunchScale(object.GetTransform(), {0, -0.3f, 0}, 1.0f, 5, 1.0f);
    // Checked before another frame runs. If the second punch took the half-way scale as its start,
    // it would settle there and the object would stay deformed.
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1)) << "the first punch completed at once";
    Run(62);
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1));
}

// A duration that is no positive number would never be reached: such a tween ends at once.
TEST_F(TweenTest, DurationThatIsNoPositiveNumberEndsOnTheFirstStep) {
    // A comparison with NaN is false, so waiting for the elapsed time to reach such a duration
    // would never end.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        object.GetTransform().SetLocalScale(glm::vec3(1));
        auto punch = engine::Tweens::PunchScale(object.GetTransform(), {0.3f, 0.3f, 0.3f}, duration, 5,
                                                std::numeric_limits<float>::quiet_NaN());
        auto move = engine::Tweens::MoveY(object.GetTransform(), 4.0f, duration);
        Run(2);
        EXPECT_FALSE(punch) << duration;
        EXPECT_FALSE(move) << duration;
        EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1)) << duration;
        EXPECT_EQ(object.GetTransform().Position().y, 4.0f) << duration;
        // Puts the height back, so the next duration has to move the object again instead of
        // finding it at 4 already.
        object.GetTransform().SetPosition({0, 0, 0});
    }
}

TEST(TweenCurveTest, PunchCurveIsZeroAtBothEnds) {
    for (int vibrato : {1, 5, 10}) {
        EXPECT_EQ(engine::PunchCurve(0.0f, vibrato, 1.0f), 0.0f);
        EXPECT_EQ(engine::PunchCurve(1.0f, vibrato, 1.0f), 0.0f);
        // Close to the end the swing must have died down, or the final step to rest would show as
        // a jump.
        EXPECT_NEAR(engine::PunchCurve(0.999f, vibrato, 1.0f), 0.0f, 0.01f);
    }
    // An elasticity that is not a number swings fully, as 1 does, rather than giving NaN.
    EXPECT_EQ(engine::PunchCurve(0.15f, 5, std::numeric_limits<float>::quiet_NaN()),
              engine::PunchCurve(0.15f, 5, 1));
}

TEST_F(TweenTest, MoveYReachesTheWorldHeightUnderAParentAndLeavesXZAlone) {
    auto& parent = world.CreateObject("Label holder");
    parent.GetTransform().SetPosition({0, 10, 0});
    object.SetParent(&parent, false);
    // The parent stands at height 10, so the object starts at (1, 10, 2) in the world. The target
    // of 13 is a world height, 3 above the parent.
    object.GetTransform().SetLocalPosition({1, 0, 2});
    engine::Tweens::MoveY(object.GetTransform(), 13.0f, 2.0f);
    Run(60);
    const float halfway = object.GetTransform().Position().y;
    // A linear move would be at exactly 11.5 after one of its two seconds.
    EXPECT_GT(halfway, 11.5f) << "eases out: more than half the way after half the time";
    EXPECT_LT(halfway, 13.0f);
    Run(62);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().y, 13.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 1.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().z, 2.0f);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsOrJumpsToTheEnd) {
    auto move = engine::Tweens::MoveY(object.GetTransform(), 5.0f, 1.0f, engine::TweenEase::Linear);
    Run(30);
    const float y = object.GetTransform().Position().y;
    move->Kill();
    // Enough frames for the move to have finished had it still been running.
    Run(40);
    EXPECT_EQ(object.GetTransform().Position().y, y);
    auto again = engine::Tweens::MoveY(object.GetTransform(), 5.0f, 1.0f);
    Run(1);
    again->Kill(true);
    // No frame runs after the kill, so the jump to the end must happen within the call.
    EXPECT_EQ(object.GetTransform().Position().y, 5.0f);
}

}  // namespace
