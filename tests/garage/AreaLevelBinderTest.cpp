/*
 * Checks the components that show a scene object once a worker count, worker level or parking
 * level reaches a minimum. A test adds a binder, sets its minimum, runs a frame to bring it to
 * life and then writes the model's observable. The binder answers inside that write, so the
 * object's active state is checked with no further frame. The later tests cover the particle burst
 * played when a figure appears during play, and what happens when the economy is absent.
 */
#include <string>

#include "economy/garage/MechanicModel.h"
#include "economy/garage/ModelParking.h"
#include "engine/render/ParticleSystem.h"
#include "garage/areas/LevelBinders.h"
#include "tests/garage/AreaFixture.h"

namespace garage_tests {
namespace {

using KelCommon::Core::ObservableData;

// The accessors return ObservableData by value, but a copy shares its state with the model:
// SetValue on the returned temporary reaches the binders.
class LevelBinderTest : public AreaTest {
protected:
    ObservableData<int32_t> DriverCount() { return idle->Driver().Count(); }
    ObservableData<int32_t> DriverLevel() { return idle->Driver().Level(); }
    ObservableData<int32_t> DispatcherCount() { return idle->Dispatcher().Count(); }
    ObservableData<int32_t> DispatcherLevel() { return idle->Dispatcher().Level(); }
    ObservableData<int32_t> MechanicCount() { return garage->Mechanic().Count(); }
    ObservableData<int32_t> MechanicLevel() { return garage->Mechanic().Level(); }
    ObservableData<int32_t> ParkingLevel() { return garage->Parking().Level(); }

    // Leaves the binder before its first frame, so the caller can prepare the model or add
    // children. Callers run Frame() themselves before they check the object.
    template <typename Binder>
    Binder& AddBinder(const std::string& name, int32_t minLevel) {
        auto& binder = world.CreateObject(name).AddComponent<Binder>();
        binder.minLevel = minLevel;
        return binder;
    }
};

// Takes one value at a time through 0, 1, 2, 3 and back to 0 with a minimum of 2: hidden, hidden,
// shown, shown, hidden.
TEST_F(LevelBinderTest, EachBinderShowsItsObjectFromItsMinimumOfItsOwnValue) {
    using namespace Garage;
    struct Case {
        const char* name;
        Areas::ZBindMinLevel* binder;
        ObservableData<int32_t> value;
    };
    // The table is const, yet its values can still be written, because SetValue changes the shared
    // state and not the handle.
    const Case cases[] = {
        {"ZBindDriverCount", &AddBinder<DriverArea::ZBindDriverCount>("a", 2), DriverCount()},
        {"ZBindDriverLevel", &AddBinder<DriverArea::ZBindDriverLevel>("b", 2), DriverLevel()},
        {"ZBindDispatcherCount", &AddBinder<DispatcherArea::ZBindDispatcherCount>("c", 2), DispatcherCount()},
        {"ZBindDispatcherLevel", &AddBinder<DispatcherArea::ZBindDispatcherLevel>("d", 2), DispatcherLevel()},
        {"ZBindMechanicCount", &AddBinder<MechanicArea::ZBindMechanicCount>("e", 2), MechanicCount()},
        {"ZBindMechanicLevel", &AddBinder<MechanicArea::ZBindMechanicLevel>("f", 2), MechanicLevel()},
        {"ZBindParkingLevel", &AddBinder<ParkingArea::ZBindParkingLevel>("g", 2), ParkingLevel()},
    };
    Frame();
    for (const Case& c : cases) EXPECT_FALSE(c.binder->GetObject().IsActiveSelf()) << c.name << " at 0";

    for (const Case& c : cases) {
        c.value.SetValue(1);
        EXPECT_FALSE(c.binder->GetObject().IsActiveSelf()) << c.name << " at 1";
        c.value.SetValue(2);
        EXPECT_TRUE(c.binder->GetObject().IsActiveSelf()) << c.name << " at 2";
        // Catches a binder wired to the wrong observable. It relies on the other values being 0,
        // which is why each round ends by resetting its own.
        for (const Case& other : cases) {
            if (&other == &c) continue;
            EXPECT_FALSE(other.binder->GetObject().IsActiveSelf()) << other.name << " follows " << c.name;
        }
        c.value.SetValue(3);
        EXPECT_TRUE(c.binder->GetObject().IsActiveSelf()) << c.name << " at 3";
        c.value.SetValue(0);  // a level step
        EXPECT_FALSE(c.binder->GetObject().IsActiveSelf()) << c.name << " after a reset";
    }
}

TEST_F(LevelBinderTest, AValueAlreadyReachedShowsTheObjectFromTheFirstFrame) {
    // Set before the binders exist, so they get no change to react to and must read the current
    // value when they start. A minimum of 0 is met by any count or level from 0 up.
    DriverLevel().SetValue(1);
    auto& shown = AddBinder<Garage::DriverArea::ZBindDriverLevel>("Monitor", 1);
    auto& always = AddBinder<Garage::DriverArea::ZBindDriverLevel>("Desk", 0);
    Frame();
    EXPECT_TRUE(shown.GetObject().IsActiveSelf());
    EXPECT_TRUE(always.GetObject().IsActiveSelf());
}

// The third driver's figure appears with its burst when the third driver is hired; figures that
// are there when the scene starts appear without one.
TEST_F(LevelBinderTest, AWorkerFigurePlaysItsBurstEachTimeItAppears) {
    DriverCount().SetValue(1);
    // The first record allows two workers, so Hire would refuse the third. Init applies the raised
    // limit and leaves the count at 1; two hires then make three.
    level.driverLevels[0].countLimit = 5;
    idle->Init(level);
    auto makeFigure = [&](const std::string& name, int32_t minLevel) -> engine::ParticleSystem& {
        auto& figure = AddBinder<Garage::DriverArea::ZBindDriverCount>(name, minLevel);
        // The burst is a child of the figure's object, so it is inactive for as long as the figure
        // is hidden.
        auto& burst = world.CreateObject("Burst", &figure.GetObject()).AddComponent<engine::ParticleSystem>();
        // Set after it came alive: stop what its own start played, so only the binder plays it.
        burst.playOnAwake = false;
        burst.Stop(true, true);
        return burst;
    };
    engine::ParticleSystem& first = makeFigure("Driver 1", 1);
    engine::ParticleSystem& third = makeFigure("Driver 3", 3);
    Frame();
    EXPECT_FALSE(first.IsPlaying()) << "already hired when the scene started";
    EXPECT_FALSE(third.GetObject().IsActiveInHierarchy());

    SetCoins(100);
    ASSERT_TRUE(idle->Driver().Hire());
    EXPECT_FALSE(third.GetObject().IsActiveInHierarchy()) << "two drivers";
    ASSERT_TRUE(idle->Driver().Hire());
    EXPECT_TRUE(third.GetObject().IsActiveInHierarchy());
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_FALSE(first.IsPlaying()) << "only the figure that appeared";

    // Stops the first burst, so that IsPlaying below can only be true through a new start.
    third.Stop(true, true);
    DriverCount().SetValue(0);
    EXPECT_FALSE(third.GetObject().IsActiveInHierarchy());
    // Jumps from 0 straight to 3: the burst depends on the figure appearing, not on a single step
    // up to the minimum.
    DriverCount().SetValue(3);
    EXPECT_TRUE(third.IsPlaying()) << "and again after a reset";
}

TEST_F(LevelBinderTest, AFigureWithoutAnEffectJustAppears) {
    auto& figure = AddBinder<Garage::MechanicArea::ZBindMechanicCount>("Mechanic 1", 1);
    Frame();
    MechanicCount().SetValue(1);
    EXPECT_TRUE(figure.GetObject().IsActiveSelf());
}

TEST_F(LevelBinderTest, WithoutTheEconomyABinderSaysSoAndKeepsItsObject) {
    // Both models go before the binders start, so each binder finds its service missing and names
    // it in the log.
    idle.reset();
    garage.reset();
    auto& figure = AddBinder<Garage::DriverArea::ZBindDriverCount>("Driver 2", 2);
    auto& lines = AddBinder<Garage::ParkingArea::ZBindParkingLevel>("Bay 2", 2);
    Frame();
    EXPECT_TRUE(log.Contains("Driver 2: no Core.IdleGame.IIdleGame is registered"));
    EXPECT_TRUE(log.Contains("Bay 2: no Core.Garage.IGarage is registered"));
    // With a minimum of 2 and no value to read, hiding would be the other possible outcome; the
    // object stays as the scene had it.
    EXPECT_TRUE(figure.GetObject().IsActiveSelf());
    EXPECT_TRUE(lines.GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace garage_tests
