/*
 * Covers two scene components that depend on how far the player has got. An activator switches its
 * object on or off by comparing the tutorial's step with its own unlock step, and leaves the
 * object alone when no tutorial runs. A hint removes itself once the player acts and stores a key
 * in the preferences, which keeps it from coming back in a later scene. The hint's inputs are
 * table-driven: each case injects one action and says whether it counts as having moved.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/PointerEvent.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/tutorial/ZTutorialHint.h"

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
    // Two frames fall well short of the tutorial's start delay, so no step has been announced yet.
    w.Frames(2);
    EXPECT_TRUE(door.IsActiveSelf()) << "keeps its scene state until the first step";

    w.RunFor(0.15);
    EXPECT_FALSE(door.IsActiveSelf()) << "step 1";
    // The activator logs the current step and then its unlock step: 1 against 3 here, and 3
    // against 3 when the door opens.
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
    // On this level no tutorial registers, so no step ever reaches the door and it keeps the state
    // it was spawned with.
    game->level.SetValue(2);
    w.Spawn(kFourTasks, "level");
    w.RunFor(0.5);
    EXPECT_TRUE(w.Object("Level/Door").IsActiveSelf());
}

constexpr const char* kHint =
    R"({"name": "Hints", "children": [{"name": "Hint", "components": [{"type": "ZTutorialHint"}]}]})";

// What the player does once the hint is up, and whether that means they have moved.
struct HintCase {
    // Becomes the end of the test's name, where gtest accepts only letters, digits and
    // underscores, and no duplicates.
    const char* name;
    std::function<void(presentation_testing::PresentationWorld&)> act;
    bool heeded;
};

class TutorialHint : public TutorialScene, public testing::WithParamInterface<HintCase> {};

TEST_P(TutorialHint, GoesOnceThePlayerHasMovedAndOnlyThen) {
    // A finger resting on the glass since before the scene came up, which some cases go on with.
    w.Pointer(engine::PointerPhase::Down, {100, 100}, 7);
    w.Frames(2);
    w.Spawn(kHint, "hints");
    w.Frames(3);
    ASSERT_NE(w.world.Find("Hints/Hint"), nullptr) << "a finger resting still leaves it";
    GetParam().act(w);
    w.Frames(2);
    // The same flag decides both results: the hint goes and the key is stored, or neither happens.
    // The parent object must survive either way.
    EXPECT_EQ(w.world.Find("Hints/Hint") == nullptr, GetParam().heeded);
    EXPECT_NE(w.world.Find("Hints"), nullptr);
    EXPECT_EQ(w.prefs.HasKey(Tutorial::ZTutorialHint::kHeededKey), GetParam().heeded);
}

INSTANTIATE_TEST_SUITE_P(
    TutorialUnlock, TutorialHint,
    testing::Values(HintCase{"AMouseMovingWithoutAPress",
                             [](auto& w) {
                                 // No pointer id is given and nothing was pressed with it, so this
                                 // is a hover, not a drag by the resting finger.
                                 w.Pointer(engine::PointerPhase::Move, {300, 300});
                             },
                             false},
                    HintCase{"AClick",
                             [](auto& w) {
                                 w.Pointer(engine::PointerPhase::Down, {300, 300});
                             },
                             true},
                    HintCase{"TheRestingFingerDragging",
                             [](auto& w) {
                                 // Continues pointer 7 from (100, 100), a drag of 60 units, and so
                                 // depends on the press sent before the hint came up.
                                 w.Pointer(engine::PointerPhase::Move, {100, 160}, 7);
                             },
                             true},
                    HintCase{"ASecondFingerDragging",
                             [](auto& w) {
                                 w.Pointer(engine::PointerPhase::Down, {400, 100}, 8);
                                 // Puts the press and the drag into separate frames.
                                 w.Frame();
                                 w.Pointer(engine::PointerPhase::Move, {400, 160}, 8);
                             },
                             true},
                    HintCase{"TheKeys", [](auto& w) { w.input->InjectKey(engine::KeyCode('w'), true); },
                             true},
                    HintCase{"APadsStick", [](auto& w) { w.input->DeviceStickAxis(1, -0.8f); }, true}),
    [](const testing::TestParamInfo<HintCase>& param) { return std::string(param.param.name); });

TEST_F(TutorialUnlock, AHintOnceHeededIsNotShownAgainInALaterScene) {
    w.Spawn(kHint, "hints");
    w.Frames(2);
    w.Pointer(engine::PointerPhase::Down, {100, 100});
    w.Frames(2);
    ASSERT_EQ(w.world.Find("Hints/Hint"), nullptr);
    // The old scene has to be gone first, as both use the same names and the lookup below must
    // find the new hint. The preferences belong to the world fixture and outlast the scene.
    w.world.Find("Hints")->Destroy();
    w.Frames(1);

    // The next scene's copy of the hint, as the garage after the town has: hidden from the start.
    w.Spawn(kHint, "hints");
    // Looked up before any frame runs: the new hint still exists at this point but must already be
    // inactive.
    engine::SceneObject* hint = w.world.Find("Hints/Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsActiveInHierarchy()) << "not drawn even in the frame it came up in";
    w.Frames(1);
    EXPECT_EQ(w.world.Find("Hints/Hint"), nullptr);
}

TEST_F(TutorialUnlock, AHintShowsInEverySceneUntilThePlayerMoves) {
    w.Spawn(kHint, "hints");
    w.Frames(2);
    // No input was sent, so the hint leaves with its scene and not because it was heeded; the
    // second copy must therefore stay up.
    w.world.Find("Hints")->Destroy();
    w.Frames(1);
    w.Spawn(kHint, "hints");
    w.Frames(2);
    EXPECT_NE(w.world.Find("Hints/Hint"), nullptr);
}

}  // namespace
