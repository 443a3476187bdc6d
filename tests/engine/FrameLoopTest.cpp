/*
 * Drives a world one frame at a time and compares what ran, and how often, with a written-out
 * expectation. Components and fake systems append names to one shared journal, so a single list
 * shows how input, component callbacks, physics and rendering interleave. The remaining tests feed
 * chosen frame lengths and check the physics step count, the clock values seen by callbacks, the
 * interpolation factor given to the renderer, and when delayed callbacks run or are dropped.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "SceneTestSupport.h"

using scene_testing::ManualWorld;
using scene_testing::Recorder;

namespace {

// Systems that write into the same journal as the components.
class JournalSystems final : public engine::WorldSystem,
                             public engine::InputSource,
                             public engine::PhysicsSystem,
                             public engine::FrameRenderer {
public:
    // Keeps only a pointer, so the journal has to outlive this object.
    explicit JournalSystems(std::vector<std::string>& journal) : _journal(&journal) {}
    void PollInput() override { _journal->push_back("input"); }
    void StepPhysics(float dt) override {
        // The received step length is kept as well as the journal entry, so tests can check both
        // its value and the number of steps.
        steps.push_back(dt);
        _journal->push_back("bullet");
    }
    void RenderFrame(float interpolation) override {
        interpolations.push_back(interpolation);
        _journal->push_back("render");
    }
    std::vector<float> steps;
    std::vector<float> interpolations;

private:
    std::vector<std::string>* _journal;
};

class FrameLoopTest : public ::testing::Test {
protected:
    // Declared first so that it is built before the systems that point to it and destroyed after
    // the world that holds them.
    std::vector<std::string> journal;
    ManualWorld run;
    engine::World& world = run.world;
    // The world receives ownership through the unique_ptr; this reference stays usable because
    // run, declared above, lives as long as the fixture.
    JournalSystems& systems = world.AddSystem(std::make_unique<JournalSystems>(journal));
};

TEST_F(FrameLoopTest, OneIterationRunsInTheDocumentedOrder) {
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(journal, "a");
    run.Frame(0.02);
    // Destruction is deferred: in frame 2 the component gets no physics or frame callback, yet its
    // Disabled and Destroyed entries come only after render.
    object.Destroy();
    run.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "a.Alive", "a.Enabled",                                       // at AddComponent
                           "input", "a.FirstFrame", "a.Physics", "bullet", "a.Frame",    // frame 1
                           "a.AfterFrame", "render",                                     //
                           "input", "bullet", "render", "a.Disabled", "a.Destroyed"}));  // frame 2
}

struct StepCase {
    const char* name;
    std::vector<double> frames;  // seconds per frame
    float timeScale;
    // One entry per element of frames, in the same order.
    std::vector<int> expectedSteps;  // per frame
};

// Names the case in test listings.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameLoopStepTest : public FrameLoopTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FrameLoopStepTest, PhysicsStepsFollowAccumulatedScaledTime) {
    const StepCase& c = GetParam();
    world.GetTime().SetTimeScale(c.timeScale);
    auto& recorder = world.CreateObject("A").AddComponent<Recorder>(journal, "a");
    std::vector<int> steps;
    for (double seconds : c.frames) {
        int before = recorder.physicsSteps;
        run.Frame(seconds);
        steps.push_back(recorder.physicsSteps - before);
        EXPECT_EQ(steps.back(), world.PhysicsStepsLastFrame());
    }
    EXPECT_EQ(steps, c.expectedSteps);
    // The physics system must have stepped exactly once for each physics callback the component
    // received.
    EXPECT_EQ(systems.steps.size(), static_cast<std::size_t>(recorder.physicsSteps));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLoopStepTest,
    ::testing::Values(StepCase{"OneStepPerFixedFrame", {0.02, 0.02, 0.02}, 1.0f, {1, 1, 1}},
                      StepCase{"SeveralInALongFrame", {0.1}, 1.0f, {5}},
                      StepCase{"NoneInAShortFrameThenCarried", {0.01, 0.01, 0.005}, 1.0f, {0, 1, 0}},
                      StepCase{"CappedAtEightPerFrame", {1.0, 0.02}, 1.0f, {8, 1}},
                      StepCase{"PausedTimeStepsNothing", {0.1, 0.1}, 0.0f, {0, 0}},
                      StepCase{"DoubleSpeedStepsTwice", {0.02}, 2.0f, {2}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FrameLoopTest, PhysicsSystemGetsTheFixedStep) {
    world.GetTime().SetFixedDeltaTime(0.01f);
    run.Frame(0.03);
    // A 0.03 s frame at 0.01 s per step gives three steps, and the system is handed the fixed
    // step, not the frame time.
    EXPECT_EQ(systems.steps, (std::vector<float>{0.01f, 0.01f, 0.01f}));
}

// The same DeltaTime call answers differently by phase: 0.02 inside a physics step and the whole
// 0.05 in OnFrame. The -1 start values would show up if a callback never ran.
TEST_F(FrameLoopTest, DeltaTimeIsTheFixedStepInsidePhysicsSteps) {
    struct Probe : engine::Component {
        float inPhysics = -1, inFrame = -1;
        void OnPhysicsStep() override { inPhysics = GetTime().DeltaTime(); }
        void OnFrame() override { inFrame = GetTime().DeltaTime(); }
    };
    auto& probe = world.CreateObject("A").AddComponent<Probe>();
    run.Frame(0.05);
    EXPECT_FLOAT_EQ(probe.inPhysics, 0.02f);
    EXPECT_FLOAT_EQ(probe.inFrame, 0.05f);
}

TEST_F(FrameLoopTest, RendererGetsHowFarTimeIsTowardsTheNextPhysicsState) {
    run.Frame(0.01);
    run.Frame(0.025);  // 0.035 s: one step, 0.015 left over
    ASSERT_EQ(systems.interpolations.size(), 2u);
    // 0.01 s waiting out of a 0.02 s step is half way to the next state.
    EXPECT_NEAR(systems.interpolations[0], 0.5f, 1e-4);
    EXPECT_NEAR(systems.interpolations[1], 0.75f, 1e-4);
}

TEST_F(FrameLoopTest, FrameTimesAndCounter) {
    world.GetTime().SetTimeScale(0.5f);
    run.Frame(0.1);
    run.Frame(0.2);
    const engine::Time& time = world.GetTime();
    EXPECT_EQ(time.FrameCount(), 2);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
    // Game time adds up scaled frames, 0.05 + 0.1, while real time adds the raw 0.1 + 0.2.
    EXPECT_NEAR(time.GameTime(), 0.15, 1e-6);
    EXPECT_DOUBLE_EQ(time.RealTimeSinceStartup(), 0.3);
}

TEST_F(FrameLoopTest, WaitResumesAtTheStartOfTheFirstFrameItIsDue) {
    world.CreateObject("A").AddComponent<Recorder>(journal, "a");
    // Gets the first-frame and physics entries out of the way, so the journal checked below holds
    // only the steady per-frame calls.
    run.Frame(0.02);
    world.GetTime().SetTimeScale(0.0f);  // real time: pausing does not stretch a wait
    world.Wait(0.05, [this] { journal.push_back("resumed"); });
    journal.clear();
    run.Frame(0.03);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "resumed"), 0);
    // After 0.03 s the wait of 0.05 s is not yet due; at 0.06 s it is, and it runs after input but
    // before the components' frame callbacks. No physics entries appear because the time scale is
    // zero.
    run.Frame(0.03);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "a.Frame", "a.AfterFrame", "render", "input",
                                                 "resumed", "a.Frame", "a.AfterFrame", "render"}));
}

TEST_F(FrameLoopTest, WaitOfAnExpiredOwnerIsDropped) {
    auto& object = world.CreateObject("Owner");
    int calls = 0;
    world.Wait(
        0.03, [&calls] { ++calls; }, &object);
    // The two frames below reach 0.04 s, past the 0.03 s delay, so only the destroyed owner can
    // explain the callback not running.
    object.Destroy();
    run.Frame(0.02);
    run.Frame(0.02);
    EXPECT_EQ(calls, 0);
}

TEST_F(FrameLoopTest, CancelledWaitDoesNotRun) {
    int calls = 0;
    auto handle = world.Wait(0.01, [&calls] { ++calls; });
    // Registered second but due first. Both waits fall due in the same 0.02 s frame, so this
    // relies on waits running in order of due time and on a cancellation taking effect within that
    // pass.
    world.Wait(0.0, [&] { world.GetScheduler().Cancel(handle); });
    run.Frame(0.02);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.GetScheduler().Pending(), 0u);
}

}  // namespace
