/*
 * Checks a running ride total against a level's quota: the label text, when the count is complete,
 * when the counter's object hides, and what a restart keeps. A test prepares a preference store,
 * builds a scene over it, then drives the counter through Init and Increase. The scene makes that
 * store the current one for its lifetime, so a test declares the store first and lets it outlive
 * the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "city/ridecount/ServiceRideCounter.h"
#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "support/TempDir.h"

namespace city_tests {
namespace {

using City::RideCounter::IRideCount;
using City::RideCounter::ServiceRideCounter;
using KelCommon::Core::ObservableService;

Core::LevelLoader::LevelEntry Quota(int32_t rides) {
    Core::LevelLoader::LevelEntry level;
    level.rideTarget = rides;
    return level;
}

// A scene with a ride counter on its own object, saving into `store`.
class RideCountScene {
public:
    // The store becomes current in the first initialiser, ahead of AddComponent in the body,
    // because the counter loads its saved total as it comes alive.
    explicit RideCountScene(engine::PrefStore& store)
        : _previous(engine::Prefs::SetCurrent(&store)), world(clock) {
        object = &world.CreateObject("Rides");
        counter = &object->AddComponent<ServiceRideCounter>();
    }
    ~RideCountScene() { engine::Prefs::SetCurrent(_previous); }

    // Declaration order sets construction order: the store is swapped first, and the clock exists
    // before the world that is built on it.
    engine::PrefStore* _previous;
    engine::ManualClock clock;
    engine::World world;
    engine::SceneObject* object = nullptr;
    ServiceRideCounter* counter = nullptr;
};

TEST(RideCount, TheLabelShowsTheCountWhiteUntilTheQuotaIsMetAndGreenAfter) {
    const struct {
        int32_t count;
        int32_t quota;
        const char* label;
        bool complete;
    } cases[] = {
        {3, 10, "<color=#FFFFFF>3<color=#FFE10D>/10", false},
        {10, 10, "<color=#00FF00>10<color=#FFE10D>/10", true},
        {12, 10, "<color=#00FF00>12<color=#FFE10D>/10", true},
        {0, 0, "<color=#00FF00>0<color=#FFE10D>/0", true},
        {0, -3, "<color=#00FF00>0<color=#FFE10D>/-3", true},
    };
    // Complete means count >= quota, so 10 of 10 is already green and 0 of -3 is too. The total is
    // written before the scene exists because it is read when the counter is added.
    for (const auto& c : cases) {
        engine::MemoryPrefStore store;
        store.SetInt("__ride_counter", c.count);
        RideCountScene scene(store);
        scene.counter->Init(Quota(c.quota));
        EXPECT_EQ(scene.counter->LabelRideCount().Value(), c.label);
        EXPECT_EQ(scene.counter->Complete(), c.complete);
    }
}

TEST(RideCount, ComingAliveRegistersLoadsAndBuildsTheLabelAtOnce) {
    engine::MemoryPrefStore store;
    store.SetInt("__ride_counter", 4);
    RideCountScene scene(store);
    EXPECT_EQ(ObservableService<IRideCount>::Instance(), scene.counter);
    EXPECT_EQ(scene.counter->Count().Value(), 4);
    // Init has not run, so the quota is still 0 and 4 of 0 counts as met.
    EXPECT_EQ(scene.counter->LabelRideCount().Value(), "<color=#00FF00>4<color=#FFE10D>/0");
    EXPECT_TRUE(scene.counter->Properties().Find<std::string>("LabelRideCount") ==
                scene.counter->LabelRideCount());
}

TEST(RideCount, EveryRideIsStoredAtOnceAndTheLabelFollows) {
    engine::MemoryPrefStore store;
    RideCountScene scene(store);
    scene.counter->Init(Quota(2));
    scene.counter->Increase();
    // The fallback of -1 tells a missing key apart from a stored number.
    EXPECT_EQ(store.GetInt("__ride_counter", -1), 1);
    EXPECT_FALSE(scene.counter->Complete());
    scene.counter->Increase();
    EXPECT_TRUE(scene.counter->Complete());
    EXPECT_EQ(scene.counter->LabelRideCount().Value(), "<color=#00FF00>2<color=#FFE10D>/2");
}

TEST(RideCount, ALevelWithoutAQuotaHidesTheCounter) {
    engine::MemoryPrefStore store;
    RideCountScene scene(store);
    scene.counter->Init(Quota(0));
    EXPECT_FALSE(scene.object->IsActiveSelf());
    scene.counter->Init(Quota(5));
    EXPECT_TRUE(scene.object->IsActiveSelf());
}

TEST(RideCount, ACounterComingBackIntoViewIsShownBeforeItsLabelIsRebuilt) {
    engine::MemoryPrefStore store;
    RideCountScene scene(store);
    scene.counter->Init(Quota(0));
    std::string seenWhileShown;
    // The listener keeps a label only if the object is active when the label changes.
    // Init(Quota(0)) has hidden it, so rebuilding the label before showing the object would leave
    // the string empty.
    scene.counter->LabelRideCount().Listeners().Add([&](const std::string& label) {
        if (scene.object->IsActiveSelf()) seenWhileShown = label;
    });
    scene.counter->Init(Quota(5));
    EXPECT_EQ(seenWhileShown, "<color=#FFFFFF>0<color=#FFE10D>/5");
}

TEST(RideCount, TheTotalSurvivesARestartInTheSaveFileAndMeetsTheNextLevelsQuota) {
    testing_support::TempDir dir;
    {
        // The inner scope destroys the scene and then this store before the same file is opened
        // again, so the second total can come only from disk.
        engine::SqlitePrefStore store(dir / "prefs.sqlite3");
        RideCountScene scene(store);
        scene.counter->Init(Quota(5));
        for (int i = 0; i < 6; ++i) scene.counter->Increase();
    }
    engine::SqlitePrefStore store(dir / "prefs.sqlite3");
    RideCountScene scene(store);
    scene.counter->Init(Quota(15));  // quotas count rides over the whole game
    EXPECT_EQ(scene.counter->Count().Value(), 6);
    EXPECT_EQ(scene.counter->LabelRideCount().Value(), "<color=#FFFFFF>6<color=#FFE10D>/15");
}

}  // namespace
}  // namespace city_tests
