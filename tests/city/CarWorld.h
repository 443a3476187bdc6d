#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "city/car/ModelPlayerCar.h"
#include "city/car/RegisterCar.h"
#include "city/car/WheelVehicle.h"
#include "city/ridecount/RegisterRideCount.h"
#include "core/interfaces/ICity.h"
#include "core/interfaces/IKnockable.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalVisit.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/ModelGarage.h"
#include "economy/rating/ModelRating.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/LayerData.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/UiComponents.h"
#include "presentation/PresentationComponents.h"
#include "support/LogCapture.h"

namespace city_tests {

// The city level as the car sees it: a spawn point.
class TestCity final : public engine::Component, public City::ICity {
public:
    engine::WeakRef<engine::Transform> spawn;
    engine::WeakRef<engine::Transform> SpawnPoint() const override { return spawn; }

protected:
    void OnAlive() override { KelCommon::Core::ObservableService<City::ICity>::Register(this); }
    void OnDestroyed() override { KelCommon::Core::ObservableService<City::ICity>::Release(this); }
};

// A model on a trigger volume, counting the car's visits.
class VisitCounter final : public engine::Component,
                           public virtual KelCommon::Core::IModel,
                           public virtual KelCommon::Core::ISignalHandler<City::Car::SignalVisit> {
public:
    using KelCommon::Core::IModel::Signal;
    void Signal(const City::Car::SignalVisit&) override { ++visits; }
    int visits = 0;
};

// Something the car knocks over, keeping what it was told.
class TestKnockable final : public engine::Component, public City::Car::IKnockable {
public:
    using City::Car::IKnockable::Signal;
    void Signal(const City::Car::SignalKnockover& signal) override { received.push_back(signal); }
    std::vector<City::Car::SignalKnockover> received;
};

// Counts physics steps, so fuel can be checked against the exact number the car drove.
class StepCounter final : public engine::Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

// A world on the manual clock with the shipped layers and data folder, every component the car's
// prefabs use registered, and the real garage and rating models holding one car: a tank of 3 and
// durability 1, so the health fraction equals the durability left.
class CarWorld : public ::testing::Test {
protected:
    static constexpr float kTank = 3.0f;
    static constexpr float kDurability = 1.0f;

    CarWorld() {
        engine::RegisterRenderComponents(world.Factory());
        engine::RegisterUiComponents(world.Factory());
        engine::RegisterPhysicsComponents(world.Factory());
        KelCommon::RegisterPresentationComponents(world.Factory());
        City::Car::RegisterCarComponents(world.Factory());
        City::RegisterRideCountComponents(world.Factory());
        world.Resources().SetDataFolder(std::getenv("CABYARD_DATA"));
        EXPECT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));

        car.name = "test_cab";
        car.gasLevels = {{{-1, kTank, 0}}};
        car.gearLevels = {{{-1, kDurability, 0}}};
        car.ConnectState();
        level.vehicleData = {&car};
        level.ratingTarget = 1000;
        rating.Init(level);
        rating.Update(50);
        garage.Init(level);
        KelCommon::Core::ObservableService<Core::Garage::IGarage>::Register(&garage);
        KelCommon::Core::ObservableService<Core::Rating::IRating>::Register(&rating);

        auto& cityObject = world.CreateObject("City");
        spawnPoint = &world.CreateObject("Spawn", &cityObject);
        city = &cityObject.AddComponent<TestCity>();
        city->spawn = engine::WeakRef<engine::Transform>::To(&spawnPoint->GetTransform());
        counter = &world.CreateObject("Steps").AddComponent<StepCounter>();
    }
    ~CarWorld() override {
        KelCommon::Core::ObservableService<Core::Garage::IGarage>::Release(&garage);
        KelCommon::Core::ObservableService<Core::Rating::IRating>::Release(&rating);
    }

    int Layer(const char* name) { return world.Layers().NameToLayer(name); }

    // A static box: the floor, a wall, a kerb.
    engine::SceneObject& Block(const std::string& name, glm::vec3 centre, glm::vec3 size, const char* layer) {
        auto& object = world.CreateObject(name);
        object.SetLayer(Layer(layer));
        object.GetTransform().SetPosition(centre);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }
    // A wide flat floor whose top is at y = 0, on the default layer as the city's roads are.
    void Floor() { Block("Floor", {0, -0.5f, 0}, {400, 1, 400}, "Default"); }

    // A shipped prefab as this library sees it: components of the libraries above the city (the
    // tutorial's arrow riding on the car) are left out, here and in the templates it places.
    void UseWithoutForeignComponents(const std::string& prefab) {
        const nlohmann::json* file = world.Resources().GetJson("prefabs/" + prefab);
        if (!file) return;  // the loader reports it
        nlohmann::json copy = *file;
        StripForeign(copy);
        world.Resources().AddPrefabSource(prefab, copy.dump());
    }
    void StripForeign(nlohmann::json& node) {
        if (node.contains("components")) {
            auto& components = node["components"];
            for (auto it = components.begin(); it != components.end();)
                it = world.Factory().Find(it->value("type", "")) ? it + 1 : components.erase(it);
        }
        if (node.contains("template") && node["template"].is_string())
            UseWithoutForeignComponents(node["template"].get<std::string>());
        if (node.contains("children"))
            for (auto& child : node["children"]) StripForeign(child);
    }

    // One of the shipped city prefabs, placed just above the floor at `position`.
    City::Car::ModelPlayerCar& SpawnCar(const std::string& prefab = "starter_cab_city",
                                        glm::vec3 position = {0, 0.6f, 0}) {
        UseWithoutForeignComponents(prefab);
        engine::SceneObject* root = world.Instantiate(prefab);
        if (!root) {
            ADD_FAILURE() << prefab << " did not load";
            std::abort();
        }
        root->GetTransform().SetPosition(position);
        carObject = root;
        auto* model = root->FindComponent<City::Car::ModelPlayerCar>();
        if (!model) {
            ADD_FAILURE() << prefab << " has no ModelPlayerCar";
            std::abort();
        }
        return *model;
    }

    engine::Rigidbody& Body() { return *carObject->FindComponent<engine::Rigidbody>(); }
    City::Car::ModelPlayerCar& Car() { return *carObject->FindComponent<City::Car::ModelPlayerCar>(); }
    float ForwardSpeed() { return glm::dot(Body().Velocity(), carObject->GetTransform().Forward()); }
    float Up() { return carObject->GetTransform().Up().y; }

    void Stick(glm::vec2 value,
               KelCommon::Controls::JoystickEvent action = KelCommon::Controls::JoystickEvent::Move) {
        Car().Signal(KelCommon::Controls::JoystickState{value, action});
    }
    void Release() { Stick({0, 0}, KelCommon::Controls::JoystickEvent::Release); }

    // Frames of one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(world.GetTime().FixedDeltaTime());
            world.RunFrame();
        }
    }
    void RunFor(double seconds) {
        Steps(static_cast<int>(std::lround(seconds / world.GetTime().FixedDeltaTime())));
    }

    float Gas() { return garage.Gas().Value(); }
    float Gear() { return garage.Gear().Value(); }

    // Installed before the models below, which connect their saved values as they are made.
    struct InstalledStore {
        InstalledStore() : previous(engine::Prefs::SetCurrent(&store)) {}
        ~InstalledStore() { engine::Prefs::SetCurrent(previous); }
        engine::MemoryPrefStore store;
        engine::PrefStore* previous;
    } installed;
    engine::ManualClock clock;
    engine::World world{clock};
    testing_support::LogCapture log;
    Core::Garage::VehicleData car;
    Core::LevelLoader::LevelEntry level;
    Core::Rating::ModelRating rating;
    Core::Garage::ModelGarage garage;
    TestCity* city = nullptr;
    engine::SceneObject* spawnPoint = nullptr;
    engine::SceneObject* carObject = nullptr;
    StepCounter* counter = nullptr;
};

}  // namespace city_tests
