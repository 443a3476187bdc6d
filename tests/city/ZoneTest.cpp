/*
 * Checks that a trigger zone reports its key to the game model when a visit reaches it, and that
 * the city level publishes itself and its spawn point. In the physics test a TestVisitor enters
 * the volume and signals the IModel there, the zone passes a SignalTriggerZone to the registered
 * IGame, and RecordingGame keeps it for ZoneNames to read. Zones, game and level are found through
 * ObservableService slots that hold one instance each, so the order of registration decides who is
 * reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/zones/ModelLevelCity.h"
#include "city/zones/ModelTriggerZone.h"
#include "core/interfaces/ICity.h"
#include "core/registry/IModel.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalVisit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/LayerData.h"
#include "presentation/PresentationWorld.h"
#include "support/LogCapture.h"
#include "tests/city/CityUiWorld.h"

namespace city_tests {
namespace {

using City::ModelLevelCity;
using City::ModelTriggerZone;
using KelCommon::Core::ObservableService;
using presentation_testing::PresentationWorld;

// Does what the car does on a trigger volume: tells the model there that it has arrived.
class TestVisitor final : public engine::Component {
protected:
    // Runs on entering a volume, so standing inside or leaving sends nothing. A collider whose
    // object has no IModel is passed over.
    void OnTriggerEnter(engine::Collider& other) override {
        if (auto* model = other.GetObject().FindComponent<KelCommon::Core::IModel>())
            model->Signal(City::Car::SignalVisit{});
    }
};

class ZoneTest : public ::testing::Test {
protected:
    // The component types and layers must be registered before a test spawns JSON that names them,
    // and the game before a zone is visited.
    ZoneTest() {
        RegisterCityViews(w.world.Factory());
        w.world.Factory().Register<TestVisitor>("TestVisitor");
        engine::LoadLayerTable(w.world.Resources(), "layers", w.world.Layers());
        ObservableService<Core::Game::IGame>::Register(&game);
    }

    // The zone is already alive when its key is assigned, so the key has to be read at the time of
    // the visit.
    ModelTriggerZone& Zone(const std::string& key) {
        auto& zone = w.world.CreateObject("Zone " + key).AddComponent<ModelTriggerZone>();
        zone.key = key;
        return zone;
    }

    PresentationWorld w;
    RecordingGame game;
};

TEST_F(ZoneTest, AVisitTellsTheGameModelTheZonesKeyEvenAnEmptyOne) {
    for (const char* key : {"garage", "depot", ""}) {
        // Zones from earlier passes stay in the world, and so would their signals in the record.
        // Clearing it lets each pass expect exactly one key.
        game.Heard<City::SignalTriggerZone>().clear();
        ModelTriggerZone& zone = Zone(key);
        static_cast<KelCommon::Core::IModel&>(zone).Signal(City::Car::SignalVisit{});
        EXPECT_EQ(ZoneNames(game), std::vector<std::string>{key}) << '"' << key << '"';
    }
}

TEST_F(ZoneTest, OtherSignalsAreNotAVisit) {
    ModelTriggerZone& zone = Zone("garage");
    testing_support::LogCapture log;
    // The text equals the zone's key on purpose: the type of the signal decides, not its content.
    static_cast<KelCommon::Core::IModel&>(zone).Signal(std::string("garage"));
    EXPECT_TRUE(ZoneNames(game).empty());
    EXPECT_EQ(log.Count("City.ModelTriggerZone can not process signal of type string"), 1);
}

TEST_F(ZoneTest, TheLastZoneToComeAliveHoldsTheSlot) {
    ModelTriggerZone& first = Zone("garage");
    EXPECT_EQ(ObservableService<ModelTriggerZone>::Instance(), &first);
    ModelTriggerZone& second = Zone("depot");
    // The newcomer takes the slot although the first zone is still alive and has not released it.
    EXPECT_EQ(ObservableService<ModelTriggerZone>::Instance(), &second);
}

TEST_F(ZoneTest, WithoutAGameModelAVisitIsOnlyAWarning) {
    ModelTriggerZone& zone = Zone("garage");
    RecordingGame other;
    // Registering a second game pushes the fixture's one out, and releasing it then leaves the
    // slot empty instead of bringing the first back.
    ObservableService<Core::Game::IGame>::Register(&other);
    ObservableService<Core::Game::IGame>::Release(&other);
    testing_support::LogCapture log;
    zone.Signal(City::Car::SignalVisit{});
    EXPECT_EQ(log.Count("No ObservableService<Core.Game.IGame>"), 1);
}

// The garage entrance from the data folder, in the real physics world: a car crosses it, then a
// body that is not the car.
TEST_F(ZoneTest, TheGarageEntranceTellsTheGameOnceWhenTheCarDrivesInAndNothingForOtherTraffic) {
    // Opened before the entrance is loaded, so that errors from its data are caught as well.
    testing_support::LogCapture log;
    engine::SceneObject* entrance = w.world.Instantiate("zone_garage");
    ASSERT_NE(entrance, nullptr);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_EQ(entrance->FindComponent<ModelTriggerZone>()->key, "garage");
    // Gravity is off so that the bodies keep their height while they cross. The two differ in the
    // TestVisitor, which only the car carries.
    w.Spawn(R"({"name": "Traffic", "children": [
      {"name": "Car", "layer": "Vehicle", "transform": {"position": [-12, 1, 0]},
       "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [1.8, 1.2, 4]},
                      {"type": "TestVisitor"}]},
      {"name": "Van", "layer": "Vehicle", "transform": {"position": [-12, 1, -30]},
       "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [1.8, 1.2, 4]}]}]})");
    w.Frame();
    auto& van = w.Get<engine::Rigidbody>("Traffic/Van");
    van.SetPosition({-12.0f, 1.0f, 0.0f});
    van.SetVelocity({8.0f, 0.0f, 0.0f});
    w.RunFor(3.0);
    EXPECT_TRUE(ZoneNames(game).empty()) << "only the car's visit counts";

    auto& car = w.Get<engine::Rigidbody>("Traffic/Car");
    car.SetVelocity({8.0f, 0.0f, 0.0f});
    // At 8 m/s this is about 9.6 m of driving, enough to be inside the volume but not through it.
    w.RunFor(1.2);
    EXPECT_EQ(ZoneNames(game), std::vector<std::string>{"garage"}) << "the car has driven in";
    car.SetVelocity({0.0f, 0.0f, 0.0f});
    w.RunFor(1.0);
    EXPECT_EQ(ZoneNames(game).size(), 1u) << "standing in the zone is not another visit";
    car.SetVelocity({8.0f, 0.0f, 0.0f});
    w.RunFor(2.0);
    // Proves that the car really came out on the far side. Otherwise an unchanged count could just
    // mean that it was still inside.
    EXPECT_GT(car.Position().x, 6.0f);
    EXPECT_EQ(ZoneNames(game).size(), 1u) << "leaving says nothing";
    // Reversing for 2 s covers about 16 m, back into the volume, and the second entry adds a
    // second key.
    car.SetVelocity({-8.0f, 0.0f, 0.0f});
    w.RunFor(2.0);
    EXPECT_EQ(ZoneNames(game), (std::vector<std::string>{"garage", "garage"}))
        << "coming back is a new visit";
}

TEST_F(ZoneTest, TheCityLevelRegistersAndGivesItsSpawnPoint) {
    w.Spawn(R"({"name": "City", "components": [{"type": "ModelLevelCity", "spawnPoint": "Start"}],
               "children": [{"name": "Start", "transform": {"position": [4, 0, -7], "rotation": [0, 90, 0]}}]})");
    auto& level = w.Get<ModelLevelCity>("City");
    EXPECT_EQ(ObservableService<City::ICity>::Instance(), &level);
    // Compares addresses: the spawn point refers to the child's live transform and is no copy of
    // its pose.
    EXPECT_EQ(level.SpawnPoint().Get(), &w.Object("City/Start").GetTransform());
    w.Object("City/Start").Destroy();
    // The handle is asked once a frame has passed since Destroy, and must turn empty without the
    // level being told.
    w.Frame();
    EXPECT_FALSE(level.SpawnPoint()) << "a spawn point that is gone reads empty";
}

TEST_F(ZoneTest, ACityLevelWithoutASpawnPointSaysWhere) {
    // Listens before the spawn, since no frame is stepped here and the message comes while the
    // level is being set up.
    testing_support::LogCapture log;
    w.Spawn(
        R"({"name": "City", "children": [{"name": "Level", "components": [{"type": "ModelLevelCity"}]}]})");
    EXPECT_TRUE(log.Contains("ModelLevelCity at City/Level: no spawnPoint"));
    // A missing spawn point is reported but does not keep the level from registering.
    EXPECT_EQ(ObservableService<City::ICity>::Instance(), &w.Get<ModelLevelCity>("City/Level"));
}

}  // namespace
}  // namespace city_tests
