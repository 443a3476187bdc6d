/*
 * Checks what two trigger components do when a character enters, stays in or leaves their volume.
 * A test calls Build to spawn the hall with the keys and the ignoreExit flag it needs, moves the
 * walker with WalkTo, then compares the station's write lists and, where it declares one, the
 * tutorial's events. Build has to come first because it sets the station and walker pointers. A
 * recorder or log capture must be declared before the steps it should see.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "garage/TriggerTestStation.h"
#include "garage/trigger/RegisterTriggers.h"
#include "garage/trigger/ZTriggerGarage.h"
#include "garage/trigger/ZTriggerObserver.h"
#include "presentation/PresentationWorld.h"

namespace {

using garage_testing::RecordingTutorial;
using garage_testing::TriggerTestStation;
using presentation_testing::PresentationWorld;
using testing_support::LogCapture;

// A station with a 2 m trigger volume at x = 5 (a ZTriggerGarage feeding `Zone` and a
// ZTriggerObserver feeding `Touch`, both with the given keys and ignoreExit), a floor, and a
// walker standing at the origin whose capsule the test moves in and out of the volume.
struct TriggerZones : ::testing::Test {
    PresentationWorld w;
    TriggerTestStation* station = nullptr;
    engine::CharacterController* walker = nullptr;

    // Spawn creates components from the type names in the prefab, so the types are registered
    // before a test can call Build.
    TriggerZones() {
        Garage::RegisterTriggerComponents(w.world.Factory());
        TriggerTestStation::Register(w.world.Factory());
    }

    // The keys are spliced into the prefab text unescaped, so they must not contain quotes or
    // backslashes. The floor is 1 high and centred at y = -0.5, which puts its top at y = 0. The
    // volume is 2 wide around x = 5, so it spans x = 4 to 6 and the origin lies well outside.
    void Build(bool ignoreExit, const std::string& zoneKey = "Zone", const std::string& touchKey = "Touch") {
        const std::string flag = ignoreExit ? "true" : "false";
        w.Spawn(R"({"name": "Hall", "children": [
            {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
            {"name": "Station", "components": [{"type": "TriggerTestStation"}], "children": [
                {"name": "Desk", "transform": {"position": [5, 1, 3]}},
                {"name": "Zone", "transform": {"position": [5, 1, 0]}, "components": [
                    {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                    {"type": "ZTriggerGarage", "key": ")" +
                    zoneKey + R"(", "ignoreExit": )" + flag +
                    R"(, "transformTarget": "../Desk"},
                    {"type": "ZTriggerObserver", "key": ")" +
                    touchKey + R"(", "ignoreExit": )" + flag + R"(}]}]},
            {"name": "Walker", "components": [{"type": "CharacterController"}]}]})",
                "hall");
        station = &w.Get<TriggerTestStation>("Hall/Station");
        walker = &w.Get<engine::CharacterController>("Hall/Walker");
        // Lets the components look up their keys: a failed lookup must be logged by the time Build
        // returns, which the bad-key test depends on.
        w.Frames(2);
    }

    // Move takes a displacement, so the current position is subtracted from the goal (x, 0, 0):
    // from x = 5, WalkTo(0) moves by -5. The two frames let the contact be reported before the
    // test looks.
    void WalkTo(float x) {
        walker->Move(glm::vec3(x, 0, 0) - walker->GetTransform().Position());
        w.Frames(2);
    }
    engine::Transform* Desk() { return &w.Object("Hall/Station/Desk").GetTransform(); }
    engine::Transform* Zone() { return &w.Object("Hall/Station/Zone").GetTransform(); }
};

TEST_F(TriggerZones, EnteringWritesTheWalkerAndTheTargetOnceAndLeavingClears) {
    Build(false);
    ASSERT_TRUE(station->zoneWrites.empty());
    WalkTo(5);
    ASSERT_EQ(station->zoneWrites.size(), 1u) << "one entry is one write, however long it stays";
    EXPECT_EQ(station->Zone.Value().collider.Get(), walker);
    EXPECT_EQ(station->Zone.Value().transformTarget.Get(), Desk());
    ASSERT_EQ(station->touchWrites.size(), 1u);
    EXPECT_EQ(station->Touch.Value().Get(), walker);

    w.Frames(30);
    EXPECT_EQ(station->zoneWrites.size(), 1u) << "standing inside repeats nothing";

    // Leaving publishes an empty value, which is a write of its own: one for entering plus one for
    // leaving makes 2, and the next entry makes 3.
    WalkTo(0);
    ASSERT_EQ(station->zoneWrites.size(), 2u);
    EXPECT_TRUE(station->Zone.Value().Empty());
    EXPECT_EQ(station->Zone.Value().transformTarget.Get(), nullptr);
    ASSERT_EQ(station->touchWrites.size(), 2u);
    EXPECT_EQ(station->Touch.Value().Get(), nullptr);

    WalkTo(5);
    EXPECT_EQ(station->zoneWrites.size(), 3u) << "the same body entering again is a new action";
    EXPECT_EQ(station->Zone.Value().collider.Get(), walker);
}

TEST_F(TriggerZones, WithIgnoreExitTheLastContactStays) {
    Build(true);
    WalkTo(5);
    WalkTo(0);
    // The exit wrote nothing, so the count stays at 1 and the value still names the walker, now
    // back at the origin.
    ASSERT_EQ(station->zoneWrites.size(), 1u);
    EXPECT_EQ(station->Zone.Value().collider.Get(), walker);
    ASSERT_EQ(station->touchWrites.size(), 1u);
    EXPECT_EQ(station->Touch.Value().Get(), walker);

    w.Get<Garage::ZTriggerGarage>("Hall/Station/Zone").SetEnabled(false);
    w.Get<Garage::ZTriggerObserver>("Hall/Station/Zone").SetEnabled(false);
    EXPECT_EQ(station->zoneWrites.size(), 1u) << "disabling keeps it too";
    EXPECT_EQ(station->touchWrites.size(), 1u);
}

TEST_F(TriggerZones, DisablingAVolumeWithTheWalkerInsideCountsAsLeaving) {
    Build(false);
    WalkTo(5);
    // The two components share one volume but switch off separately: this clears Zone and leaves
    // Touch alone until the whole object is deactivated below.
    w.Get<Garage::ZTriggerGarage>("Hall/Station/Zone").SetEnabled(false);
    ASSERT_EQ(station->zoneWrites.size(), 2u);
    EXPECT_TRUE(station->Zone.Value().Empty());
    EXPECT_EQ(station->touchWrites.size(), 1u) << "the observer is still on";

    w.Object("Hall/Station/Zone").SetActive(false);
    ASSERT_EQ(station->touchWrites.size(), 2u);
    EXPECT_EQ(station->Touch.Value().Get(), nullptr);
}

TEST_F(TriggerZones, EveryEntryTellsTheTutorialWithTheVolumesTransform) {
    // Released at the end of the test body, before the fixture's world is torn down.
    RecordingTutorial tutorial;
    Build(false);
    WalkTo(5);
    // Both components on the volume report it.
    ASSERT_EQ(tutorial.events.size(), 2u);
    for (const Tutorial::TutorialSignal& s : tutorial.events) {
        EXPECT_EQ(s.EventType, Tutorial::TutorialEventType::UseTrigger);
        EXPECT_EQ(s.Target.Get(), Zone());
    }
    WalkTo(0);
    EXPECT_EQ(tutorial.events.size(), 2u) << "leaving is not an event";
    WalkTo(5);
    EXPECT_EQ(tutorial.events.size(), 4u);
}

TEST_F(TriggerZones, WithoutATutorialEntriesAreReportedSilently) {
    LogCapture log;
    Build(false);
    WalkTo(5);
    EXPECT_EQ(station->zoneWrites.size(), 1u);
    EXPECT_FALSE(log.Contains("No ObservableService"));
}

struct BadKey {
    const char* zoneKey;
    const char* touchKey;
    const char* logged;  // nullptr: a property of the wrong type, found silently wanting
};

class TriggerZonesWithBadKeys : public TriggerZones, public ::testing::WithParamInterface<BadKey> {};

TEST_P(TriggerZonesWithBadKeys, StayInertButStillTellTheTutorial) {
    RecordingTutorial tutorial;
    LogCapture log;
    Build(false, GetParam().zoneKey, GetParam().touchKey);
    if (GetParam().logged) {
        EXPECT_TRUE(log.Contains(GetParam().logged));
    }
    EXPECT_FALSE(w.Get<Garage::ZTriggerGarage>("Hall/Station/Zone").Observable());
    EXPECT_FALSE(w.Get<Garage::ZTriggerObserver>("Hall/Station/Zone").Observable());

    // Two entries reported by two components make the 4 events. The walker is inside when the
    // volume goes inactive, which would clear a bound observable; here neither list may gain an
    // entry.
    WalkTo(5);
    WalkTo(0);
    WalkTo(5);
    w.Object("Hall/Station/Zone").SetActive(false);
    EXPECT_TRUE(station->zoneWrites.empty());
    EXPECT_TRUE(station->touchWrites.empty());
    EXPECT_EQ(station->Count.Value(), 0);
    EXPECT_EQ(tutorial.events.size(), 4u);
}

// The rows cover names that do not exist, an int32_t property given to both components, and
// swapped keys, where each property exists but holds the other component's type.
INSTANTIATE_TEST_SUITE_P(Keys, TriggerZonesWithBadKeys,
                         ::testing::Values(BadKey{"Zonee", "Touchh", "Can not find property Zonee"},
                                           BadKey{"Count", "Count", nullptr},
                                           BadKey{"Touch", "Zone", nullptr}));

}  // namespace
