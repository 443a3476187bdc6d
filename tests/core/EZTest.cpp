/*
 * Runs task chains built with EZ through simulated frames and checks when, how often and in what
 * order their tasks run. The fixture owns a manual clock and a world constructed from it; a frame
 * moves the clock and then steps the world once, so nothing here sleeps. Tasks record into the
 * fixture's calls or into captured locals, which the assertions read afterwards. The easing and
 * Bounce tests at the end call plain functions and need no world.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tasks/EZ.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/LogCapture.h"

namespace {

using KelCommon::Core::EZ;

// Runs a callback from its per-frame step.
class OnFrameCall final : public engine::Component {
public:
    OnFrameCall(std::function<void()> call, int order) : _call(std::move(call)), _order(order) {}
    // Lower values step earlier in a frame, so a test can place a component before or after
    // others.
    int ExecutionOrder() const override { return _order; }

protected:
    void OnFrame() override { _call(); }

private:
    std::function<void()> _call;
    int _order;
};

class EZTest : public ::testing::Test {
protected:
    // The clock moves before the step, so a task due at 1 s already runs inside Frame(1.0), not
    // one frame later.
    void Frame(double seconds) {
        clock.Advance(seconds);
        world.RunFrame();
    }
    // The 1e-9 slack stops rounding in the summed t from adding a frame. FramesFor(59.5, 0.5) runs
    // 119 frames; step must be positive or the loop does not end.
    void FramesFor(double seconds, double step) {
        for (double t = 0; t < seconds - 1e-9; t += step) Frame(step);
    }

    // Declared before world because world is constructed from it, and so destroyed after it.
    engine::ManualClock clock;
    engine::World world{clock};
    std::vector<std::string> calls;
};

TEST_F(EZTest, LoopingDelayCallsEveryPeriodInRealTimeEvenWhenPaused) {
    EZ::Initialization();
    // Scaled time stands still from here, so the calls counted below can only come from unscaled
    // time.
    world.GetTime().SetTimeScale(0.0f);
    EZ::SpawnGlobal()->Loop()->Delay(60)->Call([this] { calls.push_back("X"); });
    // Stops half a second short of the period; the next frame lands on 60 s exactly, since 0.5 has
    // no rounding error in binary.
    FramesFor(59.5, 0.5);
    EXPECT_EQ(calls.size(), 0u);
    Frame(0.5);
    EXPECT_EQ(calls.size(), 1u) << "first 60 s after the chain was created";
    FramesFor(59.5, 0.5);
    EXPECT_EQ(calls.size(), 1u);
    Frame(0.5);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EZTest, PeriodsDoNotDriftWithFrameLength) {
    // Eight periods fill 3.0 s. The first ends at 0.375 s but is seen by the frame at 0.5 s; if
    // the next period started from the frame's time instead of 0.375 s, each would take two frames
    // and only six calls would come.
    EZ::SpawnGlobal()->Loop()->Delay(0.375f)->Call([this] { calls.push_back("X"); });
    FramesFor(3.0, 0.25);  // most periods end between frames
    EXPECT_EQ(calls.size(), 8u);
}

TEST_F(EZTest, ALoneCallRunsAtTheEndOfTheFrameOnceAndNeverInside) {
    std::vector<std::string> order;
    bool spawned = false;
    world.CreateObject("Spawner").AddComponent<OnFrameCall>(
        [&] {
            order.push_back("spawner");
            // The component steps in each frame, so without the flag the second frame would start
            // another chain and add its own X.
            if (spawned) return;
            spawned = true;
            EZ::SpawnGlobal()->Call([&] { order.push_back("X"); });
            order.push_back("after Call");
        },
        0);
    world.CreateObject("Late").AddComponent<OnFrameCall>([&] { order.push_back("late"); }, 1'000'000);
    EZ::Initialization();
    Frame(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"spawner", "after Call", "late", "X"}));
    Frame(0.02);
    EXPECT_EQ(std::count(order.begin(), order.end(), "X"), 1);
}

// The delays end at 0.3 s and 0.6 s, both inside the single 1 s frame, so the second must be
// measured from the end of the first and not from the frame.
TEST_F(EZTest, ShortTasksAllCompleteAfterALongFrame) {
    EZ::SpawnGlobal()->Delay(0.3f)->Call([this] { calls.push_back("X"); })->Delay(0.3f)->Call([this] {
        calls.push_back("Y");
    });
    Frame(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"X", "Y"}));
}

TEST_F(EZTest, TweenProgressGrowsThenEndsWithExactlyOne) {
    std::vector<float> progress;
    EZ::SpawnGlobal()->Tween(2.0f, [&](float t) { progress.push_back(t); });
    // Frames at 0.5, 1.0, 1.5 and 2.0 s give the four values; those at 2.5 and 3.0 s must add
    // nothing.
    FramesFor(3.0, 0.5);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(EZTest, TweenSeesZeroWhenItsFrameHasNotMoved) {
    std::vector<float> progress;
    EZ::SpawnGlobal()->Tween(1.0f, [&](float t) { progress.push_back(t); });
    Frame(0.0);
    Frame(0.4);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress[0], 0.0f);
    EXPECT_FLOAT_EQ(progress[1], 0.4f);
}

TEST_F(EZTest, KillStopsALoopingChainForGood) {
    auto chain = EZ::SpawnGlobal()->Loop()->Delay(1)->Call([this] { calls.push_back("X"); });
    Frame(1.0);
    ASSERT_EQ(calls.size(), 1u);
    // The loop would otherwise call five more times in the 5 s that follow.
    chain->Kill();
    EXPECT_FALSE(chain->IsRunning());
    FramesFor(5.0, 0.5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EZTest, KillFromInsideAProgressCallStopsAtOnce) {
    // Declared before the chain is built because the callback captures it by reference; it is
    // assigned by the time a frame runs the callback.
    std::shared_ptr<EZ::EZQueue> chain;
    int tweenCalls = 0;
    chain = EZ::SpawnGlobal()
                ->Tween(1.0f,
                        [&](float) {
                            ++tweenCalls;
                            chain->Kill();
                        })
                ->Call([this] { calls.push_back("after"); });
    FramesFor(3.0, 0.5);
    EXPECT_EQ(tweenCalls, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EZTest, ATaskThatKillsOrForwardsItsChainMayStillUseWhatItCaptured) {
    // Its captures must outlive the call in which it ends its own chain.
    std::shared_ptr<EZ::EZQueue> tween;
    // The callback owns note. If Kill destroyed the callback on the spot, the push after it would
    // read a dead string.
    tween = EZ::SpawnGlobal()->Tween(1.0f, [this, &tween, note = std::string("tween's own note")](float) {
        tween->Kill();
        calls.push_back(note);
    });
    std::shared_ptr<EZ::EZQueue> call;
    call = EZ::SpawnGlobal()->Call([this, &call, note = std::string("call's own note")] {
        // Forward is called from the very task that is running; the single note expected below
        // shows that it does not run that task again.
        call->Forward();
        calls.push_back(note);
    });
    Frame(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"tween's own note", "call's own note"}));
    EXPECT_FALSE(tween->IsRunning());
    EXPECT_FALSE(call->IsRunning());
}

TEST_F(EZTest, ForwardRunsTheWaitingTasksAtOnce) {
    // Counts only calls with progress exactly 1, since the comparison adds 0 or 1.
    int tweenOnes = 0;
    auto chain = EZ::SpawnGlobal()
                     ->Delay(1)
                     ->Call([this] { calls.push_back("X"); })
                     ->Tween(5, [&](float t) { tweenOnes += t == 1.0f; })
                     ->Call([this] { calls.push_back("Y"); });
    Frame(0.5);
    // The chain is still in its first delay here. No frame runs before the checks, so X, the
    // tween's final call and Y all happen inside Forward.
    chain->Forward();
    EXPECT_EQ(calls, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(tweenOnes, 1);
    FramesFor(10.0, 0.5);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EZTest, ForwardLetsExceptionsReachTheCaller) {
    auto chain = EZ::SpawnGlobal()->Delay(1)->Call([] { throw std::runtime_error("boom"); });
    // A throw during Forward goes to whoever called it, whereas one during a frame is logged and
    // the chain goes on, as the next test shows.
    EXPECT_THROW(chain->Forward(), std::runtime_error);
}

TEST_F(EZTest, AFailingTaskIsLoggedAndTheNextStillRuns) {
    testing_support::LogCapture log;
    EZ::SpawnGlobal()->Call([] { throw std::runtime_error("boom"); })->Call([this] {
        calls.push_back("next");
    });
    Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "EZ task failed: boom"), 1);
}

TEST_F(EZTest, TheRunnerStepsAfterEveryOtherComponent) {
    std::vector<std::string> order;
    // Only INT_MAX is left above this order, so the runner has to use it to come last.
    world.CreateObject("Latest").AddComponent<OnFrameCall>([&] { order.push_back("latest"); }, INT_MAX - 1);
    EZ::Initialization();
    EZ::SpawnGlobal()->Loop()->Call([&] { order.push_back("task"); });
    world.CreateObject("Early").AddComponent<OnFrameCall>([&] { order.push_back("early"); }, -10);
    Frame(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "latest", "task"}));
}

// The inner chain is added while the runner is already stepping, so it waits for the next frame. A
// chain started by an ordinary component still runs in the same frame, because the runner steps
// later.
TEST_F(EZTest, AChainStartedFromATaskFirstRunsNextFrame) {
    EZ::SpawnGlobal()->Call([this] {
        calls.push_back("outer");
        EZ::SpawnGlobal()->Call([this] { calls.push_back("inner"); });
    });
    Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

// A pass of this loop takes no time, so repeating it until it caught up with the clock would never
// end.
TEST_F(EZTest, ALoopOfInstantTasksRunsOncePerFrameInsteadOfHanging) {
    EZ::SpawnGlobal()->Loop()->Call([this] { calls.push_back("X"); });
    Frame(0.02);
    EXPECT_EQ(calls.size(), 1u);
    Frame(0.02);
    Frame(0.02);
    EXPECT_EQ(calls.size(), 3u);
}

// Near 100000, neighbouring doubles are about 1.5e-11 apart, so adding 1e-12 changes nothing. The
// delay is not zero, so a test for zero duration alone would not stop this loop from spinning.
TEST_F(EZTest, ALoopTooShortToMoveTheClockRunsOncePerFrame) {
    clock.Advance(100000.0);  // a long session: a start time this large does not feel 1e-12 s
    EZ::SpawnGlobal()->Loop()->Delay(1e-12f)->Call([this] { calls.push_back("X"); });
    Frame(0.02);
    Frame(0.02);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EZTest, ALoopOfVeryShortTasksWorksOffItsBacklogOverLaterFrames) {
    // 1,280 periods in one long frame: too many for one frame, and none may be lost.
    EZ::SpawnGlobal()->Loop()->Delay(0.0078125f)->Call([this] { calls.push_back("X"); });
    Frame(10.0);
    EXPECT_GT(calls.size(), 0u);
    EXPECT_LT(calls.size(), 1280u);
    // These frames add no time, so new calls come from the backlog alone. Eleven frames must cover
    // 1,280 periods, so a fixed limit of 116 per frame would fail.
    for (int i = 0; i < 10; ++i) Frame(0.0);
    EXPECT_EQ(calls.size(), 1280u);
}

TEST_F(EZTest, NegativeAndNaNDurationsCountAsZero) {
    for (const float odd : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        calls.clear();
        // Taken as it is, -1 would make the call due at 0 s, and NaN would spoil each due time
        // computed from it. Counted as zero, the call falls at 1 s, in the second frame.
        EZ::SpawnGlobal()->Delay(odd)->Delay(1.0f)->Call([this] { calls.push_back("X"); });
        Frame(0.5);
        EXPECT_TRUE(calls.empty()) << odd;
        Frame(0.5);
        EXPECT_EQ(calls.size(), 1u) << odd;
    }
}

TEST_F(EZTest, TasksBeforeLoopAreNotRepeated) {
    EZ::SpawnGlobal()->Call([this] { calls.push_back("once"); })->Loop()->Delay(1)->Call([this] {
        calls.push_back("again");
    });
    // "once" takes no time, so the first 1 s period also ends in the first frame, giving two
    // entries there and one in each later frame.
    FramesFor(3.0, 1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "again", "again", "again"}));
}

TEST_F(EZTest, TasksAppendedAfterTheChainFinishedNeverRun) {
    auto chain = EZ::SpawnGlobal()->Call([this] { calls.push_back("X"); });
    Frame(0.02);
    EXPECT_FALSE(chain->IsRunning());
    // Holding the handle does not revive the chain: a finished chain stays finished even when
    // tasks are added.
    chain->Call([this] { calls.push_back("late"); });
    FramesFor(1.0, 0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"X"}));
}

TEST_F(EZTest, AChainOnAHostStopsWhenTheHostIsDestroyed) {
    auto& host = world.CreateObject("Host");
    auto first = EZ::Spawn(host)->Loop()->Delay(1)->Call([this] { calls.push_back("X"); });
    // Its 100 s are far from over at the end of the test, so only the loss of the host can have
    // stopped it.
    auto second = EZ::Spawn(host)->Delay(100);
    EXPECT_EQ(host.FindComponents<EZ::EZRunner>().size(), 1u) << "one runner per host";
    Frame(0.02);  // the new runner's first frame
    Frame(1.0);
    ASSERT_EQ(calls.size(), 1u);
    host.Destroy();
    Frame(0.02);
    FramesFor(3.0, 0.5);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(first->IsRunning());
    EXPECT_FALSE(second->IsRunning());
}

TEST_F(EZTest, TheGlobalRunnerSurvivesSceneChanges) {
    EZ::Initialization();
    engine::SceneObject* host = EZ::globalRunner.Get();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Name(), "EZRunner");
    EZ::Initialization();
    EXPECT_EQ(EZ::globalRunner.Get(), host) << "once per world";

    EZ::SpawnGlobal()->Delay(1)->Call([this] { calls.push_back("X"); });
    // A control object: its disappearance proves that the unload really removed scene objects,
    // while the runner stayed.
    world.CreateObject("Level");
    world.UnloadScene();
    Frame(0.02);
    EXPECT_EQ(world.Find("Level"), nullptr);
    Frame(1.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EZTest, AChainTheCallerDropsStillRuns) {
    // The returned pointer is dropped at once, so the runner must hold its own reference to the
    // chain.
    EZ::SpawnGlobal()->Delay(0.5f)->Call([this] { calls.push_back("X"); });
    Frame(1.0);
    EXPECT_EQ(calls.size(), 1u);
}

struct EaseCase {
    // Also used as the test's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    float (*curve)(float);
    float at0, atHalf, at1;
};

// Names the case in test listings.
void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.name;
}

class EZEaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EZEaseTest, CurveValues) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(c.curve(0.0f), c.at0, 1e-5f);
    EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(c.curve(1.0f), c.at1, 1e-5f);
}

// The curves may leave the range 0 to 1: at one half BackIn gives about -0.0877 and BackOut, its
// mirror image, about 1.0877.
INSTANTIATE_TEST_SUITE_P(
    Curves, EZEaseTest,
    ::testing::Values(EaseCase{"QuadIn", EZ::QuadIn, 0, 0.25f, 1},
                      EaseCase{"CubicOut", EZ::CubicOut, 0, 0.875f, 1},
                      EaseCase{"CubicInOut", EZ::CubicInOut, 0, 0.5f * 0.125f + 0.875f * 0.5f, 1},
                      EaseCase{"BackIn", EZ::BackIn, 0, 2.70158f * 0.125f - 1.70158f * 0.25f, 1},
                      EaseCase{"BackOut", EZ::BackOut, 0, 1 - (2.70158f * 0.125f - 1.70158f * 0.25f), 1}),
    [](const auto& param) { return std::string(param.param.name); });

// The value is 1 at both ends; a power of 2 peaks at 1.5, so the power is not itself the peak.
TEST(EZBounceTest, BounceRisesByPowerInTheMiddle) {
    EXPECT_FLOAT_EQ(EZ::Bounce(0.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EZ::Bounce(0.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(EZ::Bounce(1.0f, 2.0f), 1.0f);
}

}  // namespace
