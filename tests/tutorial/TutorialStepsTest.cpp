#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/interfaces/ITutorial.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/tutorial/ModelTutorialArrow.h"
#include "tutorial/tutorial/ModelTutorialUI.h"
#include "tutorial/tutorial/ServiceTutorial.h"

namespace {

using namespace tutorial_testing;
using testing_support::LogCapture;
using Tutorial::TutorialEventType;

// Target paths start from the object holding the tutorial, so "../ZoneA" is its sibling. Only the
// first task names a target, which lets the tests see what a task without one does to the compass
// and the arrow.
constexpr const char* kThreeTasks = R"({"name": "Level", "children": [
    {"name": "ZoneA", "transform": {"position": [6, 0, 2]}},
    {"name": "ZoneB", "transform": {"position": [-6, 0, 2]}},
    {"name": "Tutorial", "components": [{"type": "ServiceTutorial", "script": [
        {"Type": "UseTrigger", "Message": "Walk to the desk", "Target": "../ZoneA"},
        {"Type": "CustomerPick", "Message": "Pick up the customer"},
        {"Type": "CustomerDrop", "Message": "Drive them home"}]}]},
    {"template": "ui_tutorial", "name": "Hud"},
    {"name": "Player", "children": [{"template": "tutorial_arrow", "name": "Arrow"}]}]})";

struct TutorialSteps : TutorialScene {
    StandInCompass* compass = nullptr;
    StandInPickSystem* picks = nullptr;

    // The services are added before the spawn, so they are already registered when the tutorial
    // comes alive. The pointers belong to the world and stay null in tests that spawn without
    // calling this.
    void Build(const char* scene = kThreeTasks) {
        compass = &AddService<StandInCompass>();
        picks = &AddService<StandInPickSystem>();
        w.Spawn(scene, "level");
    }
    Tutorial::ServiceTutorial& Service() { return w.Get<Tutorial::ServiceTutorial>("Level/Tutorial"); }
    int StepIndex() { return Service().StepIndex().Value(); }
    std::string Message() { return w.Get<Tutorial::ModelTutorialUI>("Level/Hud").Message.Value(); }
    engine::Transform* ArrowTarget() {
        // Null both when no target is set and when the target has been destroyed.
        return w.Get<Tutorial::ModelTutorialArrow>("Level/Player/Arrow").Target().Get();
    }
};

TEST_F(TutorialSteps, ThreeTasksRunInOrderAndOnlyTheirOwnEventsMoveThemOn) {
    Build();
    engine::Transform* zoneA = TransformAt("Level/ZoneA");
    ASSERT_EQ(Tutorial(), &Service());

    // First task: the zone, pointed at by compass and arrow, rides held back.
    w.RunFor(0.15);
    EXPECT_EQ(StepIndex(), 1);
    EXPECT_EQ(Message(), "Walk to the desk");
    EXPECT_EQ(compass->target.Get(), zoneA);
    EXPECT_EQ(ArrowTarget(), zoneA);
    EXPECT_EQ(picks->calls, std::vector<std::string>{"pause"});

    // ZoneA is the open task's target. These three fail in turn on the zone, on the event type,
    // and on having no zone at all.
    Report(TutorialEventType::UseTrigger, TransformAt("Level/ZoneB"));
    Report(TutorialEventType::CustomerPick);
    Report(TutorialEventType::UseTrigger, nullptr);
    EXPECT_EQ(StepIndex(), 1) << "another zone, another event, or no zone at all";

    Report(TutorialEventType::UseTrigger, zoneA);
    // No frame runs between the report and these checks: the step, the message and the services
    // all change inside the call.
    EXPECT_EQ(StepIndex(), 2);
    EXPECT_EQ(Message(), "Pick up the customer");
    // The trigger task held the rides back, and the start of the pick-up task lets them go again.
    EXPECT_EQ(picks->calls, (std::vector<std::string>{"pause", "unpause"}));
    EXPECT_EQ(compass->target.Get(), zoneA) << "a task without a target leaves the compass alone";
    EXPECT_EQ(compass->changes, 1);
    EXPECT_EQ(ArrowTarget(), nullptr);

    Report(TutorialEventType::UseTrigger, zoneA);
    Report(TutorialEventType::CustomerDrop);
    EXPECT_EQ(StepIndex(), 2);
    Report(TutorialEventType::CustomerPick);
    EXPECT_EQ(StepIndex(), 3);
    EXPECT_EQ(Message(), "Drive them home");
    // The drop task sends its own "unpause" although nothing was paused in between: a task without
    // a trigger sends it whatever came before.
    EXPECT_EQ(picks->calls, (std::vector<std::string>{"pause", "unpause", "unpause"}));

    Report(TutorialEventType::CustomerDrop);
    EXPECT_EQ(StepIndex(), 3) << "finished: the count stays on the last task";
    // The count alone cannot tell the last task from a finished script, since both read 3; an
    // empty Current() does.
    EXPECT_FALSE(Service().Current().has_value());
    EXPECT_EQ(Message(), "Drive them home") << "the last message stays";
    EXPECT_EQ(ArrowTarget(), nullptr);
    // The target was cleared at once, but the arrow's shape is only checked after a frame has
    // given the arrow a chance to react.
    w.Frame();
    EXPECT_FALSE(w.Object("Level/Player/Arrow/Arrow").IsActiveSelf()) << "the arrow is hidden";

    Report(TutorialEventType::CustomerPick);
    Report(TutorialEventType::CustomerDrop);
    EXPECT_EQ(StepIndex(), 3);
    EXPECT_EQ(picks->calls.size(), 3u) << "finishing touches the rides no more";
}

TEST_F(TutorialSteps, EventsBeforeTheFirstTaskAreIgnored) {
    Build();
    Report(TutorialEventType::UseTrigger, TransformAt("Level/ZoneA"));
    // Half of the 0.1 s delay, so the second report is still early. The later 0.06 s brings the
    // total to 0.11 s, just past the start.
    w.RunFor(0.05);
    Report(TutorialEventType::UseTrigger, TransformAt("Level/ZoneA"));
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_EQ(Message(), "");
    w.RunFor(0.06);
    EXPECT_EQ(StepIndex(), 1) << "the first task starts a tenth of a second in";
    EXPECT_EQ(Message(), "Walk to the desk");
}

TEST_F(TutorialSteps, AnImpossibleTaskStaysForGood) {
    Build(R"({"name": "Level", "children": [
        {"name": "Tutorial", "components": [{"type": "ServiceTutorial", "script": [
            {"Type": "Impossible", "Message": "Look around"},
            {"Type": "CustomerPick", "Message": "Pick up the customer"}]}]},
        {"template": "ui_tutorial", "name": "Hud"}]})");
    w.RunFor(0.2);
    ASSERT_EQ(StepIndex(), 1);
    // The list includes Impossible itself, so even an event of the task's own type must not
    // complete it.
    for (TutorialEventType type : {TutorialEventType::Impossible, TutorialEventType::CustomerPick,
                                   TutorialEventType::CustomerDrop, TutorialEventType::UseTrigger})
        Report(type);
    w.RunFor(1.0);
    EXPECT_EQ(StepIndex(), 1);
    EXPECT_EQ(Message(), "Look around");
}

// No zone reports an empty target, so such a task would wait for ever: the author hears of it.
TEST_F(TutorialSteps, ATriggerTaskWithoutItsZoneIsNamedAsAnError) {
    // The error is expected during the spawn, so the capture has to be in place before Build.
    LogCapture log;
    Build(R"({"name": "Level", "children": [
        {"name": "Tutorial", "components": [{"type": "ServiceTutorial", "script": [
            {"Type": "CustomerPick", "Message": "Pick up the customer"},
            {"Type": "UseTrigger", "Message": "Walk to the desk"}]}]}]})");
    // The index counts from zero: script[1] is the second task.
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  "ServiceTutorial on \"Level/Tutorial\": script[1] is a UseTrigger task with no Target; "
                  "expected the zone that completes it"),
        1);
    // One error in total, so the valid first task and the rest of the scene add none.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    w.RunFor(0.15);
    EXPECT_EQ(StepIndex(), 1) << "the tasks before it still run";
}

TEST_F(TutorialSteps, OnLaterLevelsNothingOfItRuns) {
    // Has to precede Build, because the tutorial decides by the level whether to register at all.
    game->level.SetValue(1);
    LogCapture log;
    Build();
    w.RunFor(1.0);
    EXPECT_EQ(Tutorial(), nullptr);
    // The component still exists and can be asked, but it stays at its starting values.
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(compass->changes, 0);
    EXPECT_TRUE(picks->calls.empty());
    EXPECT_EQ(ArrowTarget(), nullptr);
    EXPECT_FALSE(log.Contains("No ObservableService")) << "nothing even looked for its services";
}

TEST_F(TutorialSteps, RunsWithoutItsPanelCompassAndArrowWarningOnlyOfTheArrow) {
    LogCapture log;
    // Spawned without Build, which would add the compass and the pick system. The panel and the
    // player with the arrow are left out of the JSON.
    w.Spawn(R"({"name": "Level", "children": [
        {"name": "ZoneA"},
        {"name": "Tutorial", "components": [{"type": "ServiceTutorial", "script": [
            {"Type": "UseTrigger", "Message": "Walk to the desk", "Target": "../ZoneA"},
            {"Type": "CustomerPick", "Message": "Pick up the customer"}]}]}]})",
            "bare");
    w.RunFor(0.15);
    EXPECT_EQ(w.Get<Tutorial::ServiceTutorial>("Level/Tutorial").StepIndex().Value(), 1);
    // Exactly one, although a whole task has been started by now. The panel and the compass are
    // optional and must be passed over in silence.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No ObservableService<Tutorial.ITutorialArrow>"), 1);
    EXPECT_FALSE(log.Contains("ITutorialUI"));
    EXPECT_FALSE(log.Contains("ICompass"));
    Report(TutorialEventType::UseTrigger, TransformAt("Level/ZoneA"));
    EXPECT_EQ(w.Get<Tutorial::ServiceTutorial>("Level/Tutorial").StepIndex().Value(), 2);
}

TEST_F(TutorialSteps, LeavingTheSceneReleasesIt) {
    Build();
    w.RunFor(0.15);
    ASSERT_NE(Tutorial(), nullptr);
    // The panel and the arrow are inside this object, so all three registrations checked below
    // have to go with it.
    w.Object("Level").Destroy();
    w.Frame();
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(KelCommon::Core::ObservableService<Tutorial::ITutorialUI>::Instance(), nullptr);
    EXPECT_EQ(KelCommon::Core::ObservableService<Tutorial::ITutorialArrow>::Instance(), nullptr);
}

}  // namespace
