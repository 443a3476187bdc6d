#include <gtest/gtest.h>

#include "engine/input/PointerEvent.h"
#include "tutorial/TutorialScene.h"

namespace {

using namespace tutorial_testing;
using testing_support::LogCapture;
using Tutorial::TutorialEventType;

// Four pick-up tasks, and a door unlocked from the third on.
constexpr const char* kFourTasks = R"({"name": "Level", "children": [
    {"name": "Tutorial", "components": [{"type": "ServiceTutorial", "script": [
        {"Type": "CustomerPick", "Message": "one"}, {"Type": "CustomerPick", "Message": "two"},
        {"Type": "CustomerPick", "Message": "three"}, {"Type": "CustomerPick", "Message": "four"}]}]},
    {"name": "Door", "components": [{"type": "ZTutorialActivator", "unlockStep": 3}]}]})";

using TutorialUnlock = TutorialScene;

TEST_F(TutorialUnlock, AnActivatorShowsItsObjectFromItsStepOn) {
    LogCapture log;
    w.Spawn(kFourTasks, "level");
    engine::SceneObject& door = w.Object("Level/Door");
    w.Frames(2);
    EXPECT_TRUE(door.IsActiveSelf()) << "keeps its scene state until the first step";

    w.RunFor(0.15);
    EXPECT_FALSE(door.IsActiveSelf()) << "step 1";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "1 - 3"), 1);
    Report(TutorialEventType::CustomerPick);
    EXPECT_FALSE(door.IsActiveSelf()) << "step 2";
    Report(TutorialEventType::CustomerPick);
    EXPECT_TRUE(door.IsActiveSelf()) << "step 3, at once inside the report";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "3 - 3"), 1);
    Report(TutorialEventType::CustomerPick);
    EXPECT_TRUE(door.IsActiveSelf()) << "step 4";
}

TEST_F(TutorialUnlock, WithoutATutorialActivatorsLeaveTheSceneAsItIs) {
    game->level.SetValue(2);
    w.Spawn(kFourTasks, "level");
    w.RunFor(0.5);
    EXPECT_TRUE(w.Object("Level/Door").IsActiveSelf());
}

TEST_F(TutorialUnlock, AHintGoesAtTheFirstPress) {
    w.Spawn(R"({"name": "Hints", "children": [{"name": "Hint", "components": [{"type": "ZTutorialHint"}]}]})",
            "hints");
    w.Frames(3);
    w.Pointer(engine::PointerPhase::Move, {100, 100});
    w.Frames(2);
    ASSERT_NE(w.world.Find("Hints/Hint"), nullptr) << "a pointer moving without a press leaves it";
    w.Pointer(engine::PointerPhase::Down, {100, 100});
    w.Frames(2);
    EXPECT_EQ(w.world.Find("Hints/Hint"), nullptr);
    EXPECT_NE(w.world.Find("Hints"), nullptr);
}

TEST_F(TutorialUnlock, AHintGoesWhenAFingerAlreadyDownDrags) {
    // The finger went down before the scene (and its hint) came up, and only drags from then on.
    w.Pointer(engine::PointerPhase::Down, {100, 100}, 7);
    w.Frames(2);
    w.Spawn(R"({"name": "Hints", "children": [{"name": "Hint", "components": [{"type": "ZTutorialHint"}]}]})",
            "hints");
    w.Frames(3);
    ASSERT_NE(w.world.Find("Hints/Hint"), nullptr) << "a finger resting still leaves it";
    w.Pointer(engine::PointerPhase::Move, {100, 160}, 7);
    w.Frames(2);
    EXPECT_EQ(w.world.Find("Hints/Hint"), nullptr);
}

}  // namespace
