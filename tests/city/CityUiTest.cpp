/*
 * Tests the city's heads-up display, the pause screen and the rotating needle through their models
 * and the scene objects bound to them. Most tests follow one pattern: spawn the interface, run a
 * frame so that the binders can attach, write an observable, then read the label, fill or
 * visibility that should have followed. Past that first frame the bound parts are read straight
 * after a write, so they have to react inside SetValue, whereas fades and the needle need time to
 * pass. Models reach the interface through ObservableService, so it matters whether they are
 * registered before or after the spawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "city/ui/ModelCityUI.h"
#include "city/ui/ModelPauseUI.h"
#include "city/ui/ZBindRotation.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGarage.h"
#include "core/registry/ObservableService.h"
#include "economy/balance/ModelBalance.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/ModelGarage.h"
#include "engine/resources/LayerData.h"
#include "engine/scene/Rotations.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "presentation/PresentationWorld.h"
#include "presentation/TestHost.h"
#include "presentation/utils/FindObservable.h"
#include "tests/city/CityUiWorld.h"

namespace city_tests {
namespace {

using City::UI::ICityUI;
using City::UI::IPauseUI;
using City::UI::ModelCityUI;
using City::UI::ModelPauseUI;
using KelCommon::Core::ObservableService;
using presentation_testing::PresentationWorld;

// Paths given to At, Text, Fill and PartsShown are relative to this window, so a change in the
// prefab's hierarchy is made here once.
constexpr const char* kWindow = "CityHud/View/Window/";

// A car with a tank of 40 and durability 8, the only one of its level.
std::unique_ptr<Core::Garage::VehicleData> TestCar() {
    // Kept on the heap so that its address stays the same: the level entry stores a plain pointer
    // to it.
    auto car = std::make_unique<Core::Garage::VehicleData>();
    car->name = "hud_test_cab";
    car->gasLevels = {{{-1, 40.0f, 0}}};
    car->gearLevels = {{{-1, 8.0f, 0}}};
    car->ConnectState();
    return car;
}

// The city's heads-up display from the data folder, over the real balance and garage model.
class CityHudTest : public ::testing::Test {
protected:
    CityHudTest() {
        // The component types have to be known to the factory before a prefab that names them is
        // instantiated.
        RegisterCityViews(w.world.Factory());
        engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers());
        ObservableService<Core::Game::IGame>::Register(&game);
    }

    // Installs the balance and the garage model with one car, as the game does at start-up.
    void InstallModels() {
        balance = std::make_unique<KelCommon::Utils::Balance::ModelBalance>();
        garage = std::make_unique<Core::Garage::ModelGarage>();
        car = TestCar();
        level.vehicleData = {car.get()};
        // Initialised before it is registered, so whoever finds the garage through the service
        // gets one that already has its car.
        garage->Init(level);
        ObservableService<KelCommon::Utils::Balance::IBalance>::Register(balance.get());
        ObservableService<Core::Garage::IGarage>::Register(garage.get());
    }

    ModelCityUI& SpawnHud() {
        // Captures the log for the length of the spawn, so that a prefab which loads with errors
        // fails the test. Lines of other levels are let through. EXPECT is used because the
        // function returns a value, which ASSERT does not allow.
        testing_support::LogCapture errors;
        engine::SceneObject* root = w.world.Instantiate("ui_city");
        EXPECT_NE(root, nullptr);
        for (const auto& line : errors.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        hud = &w.Get<ModelCityUI>("CityHud");
        return *hud;
    }

    template <typename T>
    T& At(const std::string& path) {
        return w.Get<T>(kWindow + path);
    }
    // A group's parts each follow its flag: all shown (1), all hidden (0), or some of each (-1).
    int PartsShown(const std::string& group) {
        engine::SceneObject& holder = w.Object(kWindow + group);
        int shown = 0;
        for (size_t i = 0; i < holder.ChildCount(); ++i)
            shown += holder.Child(i).IsActiveInHierarchy() ? 1 : 0;
        // Tested first so that a group without children counts as hidden: 0 shown would otherwise
        // equal its child count of 0 and read as fully shown.
        if (shown == 0) return 0;
        // Two parts shown out of three give -1, which fails an expectation of 1 as well as one of
        // 0, so a part that misses its flag cannot go unnoticed.
        return shown == int(holder.ChildCount()) ? 1 : -1;
    }
    const std::string& Text(const std::string& path) { return At<engine::Label>(path).Text(); }
    float Fill(const std::string& path) { return At<engine::UiImage>(path).fillAmount; }

    PresentationWorld w;
    RecordingGame game;
    Core::LevelLoader::LevelEntry level;
    std::unique_ptr<KelCommon::Utils::Balance::ModelBalance> balance;
    std::unique_ptr<Core::Garage::ModelGarage> garage;
    std::unique_ptr<Core::Garage::VehicleData> car;
    // Null until SpawnHud has run; the world owns the object.
    ModelCityUI* hud = nullptr;
};

TEST_F(CityHudTest, ItRegistersAsTheCityInterfaceAndStartsHiddenWithNothingToShow) {
    ModelCityUI& model = SpawnHud();
    EXPECT_EQ(ObservableService<ICityUI>::Instance(), &model);
    EXPECT_FALSE(model.Visible.Value());
    EXPECT_EQ(model.CustomerMessage().Value(), "");
    EXPECT_FALSE(model.TimerVisible().Value());
    EXPECT_EQ(model.TimerCounter().Value(), "");
    EXPECT_FALSE(model.DamageBarVisible().Value());
    EXPECT_EQ(model.DamageBarProgress().Value(), 0.0f);
    // A few frames are run before looking, so that something shown briefly by the first updates
    // would be noticed.
    w.Frames(3);
    EXPECT_EQ(w.Get<engine::CanvasGroup>("CityHud/View").alpha, 0.0f) << "nothing flashes at start";
    EXPECT_EQ(PartsShown("Message"), 0);
    EXPECT_EQ(PartsShown("Timer"), 0);
    EXPECT_EQ(PartsShown("Damage"), 0);
}

TEST_F(CityHudTest, ShowFadesTheScreenInAndHideTakesItAway) {
    ModelCityUI& model = SpawnHud();
    w.Frame();
    model.Show();
    EXPECT_TRUE(model.Visible.Value());
    // The flag flips at once but the alpha eases, so the tests wait 0.4 seconds, by which time the
    // fade must be complete.
    w.RunFor(0.4);
    EXPECT_FLOAT_EQ(w.Get<engine::CanvasGroup>("CityHud/View").alpha, 1.0f);
    EXPECT_TRUE(w.Get<engine::Canvas>("CityHud/View").IsEnabled());
    model.Hide();
    EXPECT_FALSE(model.Visible.Value());
    w.RunFor(0.4);
    EXPECT_FLOAT_EQ(w.Get<engine::CanvasGroup>("CityHud/View").alpha, 0.0f);
    // A screen faded out must also have its canvas switched off, not merely be transparent.
    EXPECT_FALSE(w.Get<engine::Canvas>("CityHud/View").IsEnabled());
}

// The pick system writes through the interface; the binders find the same values by name.
TEST_F(CityHudTest, WhatThePickSystemWritesIsWhatTheBindersFindByName) {
    ICityUI& model = SpawnHud();
    engine::SceneObject& view = w.Object("CityHud/View");
    using KelCommon::Utils::Helpers::FindObservable;
    // The observables themselves are compared, without reading Value() on either side. Two
    // separate observables that both happened to hold the default would otherwise look alike.
    EXPECT_TRUE(FindObservable<std::string>(view, "CustomerMessage") == model.CustomerMessage());
    EXPECT_TRUE(FindObservable<bool>(view, "TimerVisible") == model.TimerVisible());
    EXPECT_TRUE(FindObservable<std::string>(view, "TimerCounter") == model.TimerCounter());
    EXPECT_TRUE(FindObservable<bool>(view, "DamageBarVisible") == model.DamageBarVisible());
    EXPECT_TRUE(FindObservable<float>(view, "DamageBarProgress") == model.DamageBarProgress());
}

TEST_F(CityHudTest, TheTimerShowsTheCountdownTextAsWrittenWhileItIsVisible) {
    ModelCityUI& model = SpawnHud();
    w.Frame();
    model.TimerVisible().SetValue(true);
    EXPECT_EQ(PartsShown("Timer"), 1);
    // The values follow no countdown order on purpose: the label has to repeat the text it is
    // given, without parsing it or counting by itself.
    for (const char* counter : {"01:05", "00:09", "00:00", "12:34"}) {
        model.TimerCounter().SetValue(counter);
        EXPECT_EQ(Text("Timer/Counter"), counter);
    }
    model.TimerVisible().SetValue(false);
    EXPECT_EQ(PartsShown("Timer"), 0);
    // Written while the timer is hidden, so the label must already be right when the timer is
    // shown again, with no stale 12:34.
    model.TimerCounter().SetValue("00:42");
    model.TimerVisible().SetValue(true);
    EXPECT_EQ(Text("Timer/Counter"), "00:42") << "a hidden timer still follows the count";
}

TEST_F(CityHudTest, TheDamageBarFollowsTheShareOfDurabilityLeftForTheRide) {
    ModelCityUI& model = SpawnHud();
    w.Frame();
    EXPECT_EQ(PartsShown("Damage"), 0);
    model.DamageBarVisible().SetValue(true);
    EXPECT_EQ(PartsShown("Damage"), 1);
    const struct {
        float progress;
        float fill;
    } cases[] = {{1.0f, 1.0f}, {0.75f, 0.75f}, {0.1f, 0.1f}, {0.0f, 0.0f}};
    // The share goes into the fill unscaled, and both ends of the range, 1 and 0, are covered.
    for (const auto& c : cases) {
        model.DamageBarProgress().SetValue(c.progress);
        EXPECT_FLOAT_EQ(Fill("Damage/CareFill"), c.fill) << c.progress;
    }
    model.DamageBarVisible().SetValue(false);
    EXPECT_EQ(PartsShown("Damage"), 0);
}

TEST_F(CityHudTest, TheCustomerMessageShowsOnlyWhileThereIsOne) {
    ModelCityUI& model = SpawnHud();
    w.Frame();
    EXPECT_EQ(PartsShown("Message"), 0);
    model.CustomerMessage().SetValue("请快速行驶");
    EXPECT_EQ(PartsShown("Message"), 1);
    EXPECT_EQ(Text("Message/Text"), "请快速行驶");
    model.CustomerMessage().SetValue("");
    EXPECT_EQ(PartsShown("Message"), 0);
}

TEST_F(CityHudTest, CoinsFuelAndDurabilityComeFromTheBalanceAndTheGarageModel) {
    InstallModels();
    // Set before the display exists, so the first text has to come from the value already there
    // and not from a change notice.
    balance->Observable().SetValue(250);
    SpawnHud();
    w.Frame();
    EXPECT_EQ(Text("Balance/Amount"), "<sprite name=cash> 250");
    EXPECT_FLOAT_EQ(Fill("Car/FuelFill"), 1.0f);
    EXPECT_FLOAT_EQ(Fill("Car/HealthFill"), 1.0f);
    balance->Receive(30);
    // With a tank of 40 and durability 8, 10 gives 10 / 40 = 0.25 and 6 gives 6 / 8 = 0.75. The
    // balance goes from 250 to 280. No frame runs before the checks, so the display has to follow
    // the writes directly.
    garage->Gas().SetValue(10.0f);
    garage->Gear().SetValue(6.0f);
    EXPECT_EQ(Text("Balance/Amount"), "<sprite name=cash> 280");
    EXPECT_FLOAT_EQ(Fill("Car/FuelFill"), 0.25f);
    EXPECT_FLOAT_EQ(Fill("Car/HealthFill"), 0.75f);
}

// The interface may be in the first scene, which comes alive before the global models exist.
TEST_F(CityHudTest, ModelsInstalledAfterTheInterfaceCameAliveAreStillFoundByItsBinders) {
    ModelCityUI& model = SpawnHud();
    // Before the services are registered the model has no observables to hand out, and an empty
    // one tests as false.
    EXPECT_FALSE(model.Balance());
    EXPECT_FALSE(model.GasProgress());
    EXPECT_FALSE(model.HealthProgress());
    InstallModels();
    balance->Observable().SetValue(75);
    // One frame after the models appear is all the binders get to find them.
    w.Frame();
    EXPECT_TRUE(model.Balance() == balance->Observable());
    EXPECT_TRUE(model.GasProgress() == garage->GasProgress());
    EXPECT_TRUE(model.HealthProgress() == garage->GearProgress());
    EXPECT_EQ(Text("Balance/Amount"), "<sprite name=cash> 75");
}

TEST_F(CityHudTest, ButtonCommandsGoOnToTheGameModelUnchanged) {
    ModelCityUI& model = SpawnHud();
    model.Signal(std::string("pause"));
    // Sent once through the concrete type and once through the base interface, because both
    // overloads must end up at the same game model, in the order sent.
    static_cast<KelCommon::Core::IModel&>(model).Signal(std::string("garage"));
    EXPECT_EQ(game.commands, (std::vector<std::string>{"pause", "garage"}));
}

TEST(CityUi, WithoutAGameModelACommandIsOnlyAWarning) {
    PresentationWorld w;
    auto& model = w.world.CreateObject("Hud").AddComponent<ModelCityUI>();
    // Created after the component, so that the count below covers what Signal logs and not what
    // construction may have said.
    testing_support::LogCapture log;
    model.Signal(std::string("pause"));
    EXPECT_EQ(log.Count("No ObservableService<Core.Game.IGame>"), 1);
}

TEST(PauseUi, ItRegistersShowsHidesAndPassesItsButtonsOn) {
    PresentationWorld w;
    RecordingGame game;
    ObservableService<Core::Game::IGame>::Register(&game);
    // Added to a bare object without the prefab, so this covers the model alone: its registration,
    // its flag and the passing on of commands.
    auto& pause = w.world.CreateObject("Pause").AddComponent<ModelPauseUI>();
    EXPECT_EQ(ObservableService<IPauseUI>::Instance(), &pause);
    EXPECT_FALSE(pause.Visible.Value());
    pause.Show();
    EXPECT_TRUE(pause.Visible.Value());
    // Binders look the flag up by this name, so it must lead to the same observable as the member.
    EXPECT_TRUE(pause.Properties().Find<bool>("Visible") == pause.Visible);
    pause.Hide();
    EXPECT_FALSE(pause.Visible.Value());
    pause.Signal(std::string("resume"));
    EXPECT_EQ(game.commands, std::vector<std::string>{"resume"});
}

// A needle bound to a host's float: a value of 1 is a quarter turn about the backward axis.
class NeedleTest : public ::testing::Test {
protected:
    void Spawn(const std::string& multiplier = "", const std::string& key = "Amount", int placedRoll = 0) {
        presentation_testing::TestHost::Register(w.world.Factory());
        RegisterCityViews(w.world.Factory());
        // An empty multiplier leaves the field out of the prefab, so the component's default
        // applies; "-180" adds it as a bare JSON number, without quotes.
        const std::string field = multiplier.empty() ? "" : ", \"multiplier\": " + multiplier;
        w.Spawn(R"({"name": "Gauge", "components": [{"type": "TestHost"}], "children": [
          {"name": "Needle", "transform": {"rotation": [0, 0, )" +
                std::to_string(placedRoll) + R"(]}, "components": [{"type": "ZBindRotation", "key": ")" +
                key + "\"" + field + "}]}]}");
        // Looked up after the spawn, so a test must call Spawn before it touches host, needle or
        // Degrees.
        host = &w.Get<presentation_testing::TestHost>("Gauge");
        needle = &w.Object("Gauge/Needle").GetTransform();
    }
    // The needle's turn, in degrees, about the backward axis.
    float Degrees() const {
        const glm::quat q = needle->LocalRotation();
        const glm::vec3 axis = glm::axis(q);
        // An angle and axis taken from a quaternion carry the direction in the axis, so the sign
        // comes from which way that axis points. A 45 degree turn about -z reads as 45, and the
        // same turn about +z as -45.
        const float sign = glm::dot(axis, glm::vec3(0.0f, 0.0f, -1.0f)) >= 0.0f ? 1.0f : -1.0f;
        return sign * glm::degrees(glm::angle(q));
    }

    PresentationWorld w;
    presentation_testing::TestHost* host = nullptr;
    engine::Transform* needle = nullptr;
};

TEST_F(NeedleTest, ItEasesTowardsValueTimesMultiplierDegreesAboutTheBackwardAxis) {
    Spawn();
    w.Frame();
    host->Amount.SetValue(1.0f);
    w.Frame(0.05);  // half a second's worth of easing is a half of the way: 10 × 0.05
    EXPECT_NEAR(Degrees(), 45.0f, 0.1f);
    w.Frames(120);
    EXPECT_NEAR(Degrees(), 90.0f, 0.01f);
    // Checks the direction independently of Degrees: a quarter turn about the backward axis
    // carries the needle's tip from +y to +x.
    const glm::vec3 tip = needle->LocalRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(tip.x, 1.0f, 1e-4f) << "turned clockwise as seen from the front";
}

TEST_F(NeedleTest, TheMultiplierComesFromThePrefabAndNegativeValuesTurnTheOtherWay) {
    Spawn("-180");
    w.Frame();
    // 0.25 * -180 = -45 degrees, reached after enough frames for the easing to die out.
    host->Amount.SetValue(0.25f);
    w.Frames(120);
    EXPECT_NEAR(Degrees(), -45.0f, 0.01f);
}

TEST_F(NeedleTest, ALongFrameLandsOnTheTargetInsteadOfSwingingPast) {
    Spawn();
    w.Frame();
    host->Amount.SetValue(0.5f);
    // At a rate of 10, half a second would give a step of 5 times the remaining way. The step has
    // to be capped at the whole way, which lands on 0.5 * 90 = 45 degrees.
    w.Frame(0.5);
    EXPECT_NEAR(Degrees(), 45.0f, 0.01f);
}

TEST_F(NeedleTest, ANeedleWhoseValueIsNotFoundStaysAsPlaced) {
    testing_support::LogCapture log;
    // The host has no value called Speed, so nothing may drive the needle away from its placed
    // roll of 30 degrees. Over the 30 frames the complaint must appear once, not once a frame.
    Spawn("", "Speed", 30);
    w.Frames(30);
    EXPECT_EQ(log.Count("Can not find property Speed in TestHost"), 1);
    // Uses the unsigned angle, so the direction of the placed roll does not matter here.
    EXPECT_NEAR(glm::degrees(glm::angle(needle->LocalRotation())), 30.0f, 0.01f);
}

TEST_F(NeedleTest, AValueThatIsNotANumberLeavesTheNeedleWhereItWasHeading) {
    Spawn();
    w.Frame();
    host->Amount.SetValue(0.5f);
    // Written with no frame in between, so the needle has not moved yet. The earlier 0.5 must
    // still stand as its target, giving 45 degrees, while the bad value is ignored.
    host->Amount.SetValue(std::numeric_limits<float>::quiet_NaN());
    w.Frames(120);
    EXPECT_NEAR(Degrees(), 45.0f, 0.01f);
    // Easing starts from the current rotation, so a NaN that once got into it would stay there for
    // good.
    EXPECT_FALSE(std::isnan(needle->LocalRotation().w));
}

}  // namespace
}  // namespace city_tests
