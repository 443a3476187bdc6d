#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/interfaces/IGame.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IRideCount.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/SignalSelectCar.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ResourceStore.h"
#include "support/StandInGame.h"
#include "tests/garage/AreaFixture.h"

namespace garage_tests {

using KelCommon::Core::ObservableService;
// The game model as the stands see it: it keeps every command and each SignalSelectCar.
using CarGame = test_support::StandInGame<Garage::SignalSelectCar>;

// The ride counter with its quota met or not, and its label.
class FakeRideCount final : public City::RideCounter::IRideCount, public engine::Trackable {
public:
    void Increase() override {}
    void Init(const Core::LevelLoader::LevelEntry&) override {}
    bool Complete() const override { return complete; }
    KelCommon::Core::ObservableData<std::string> LabelRideCount() const override { return label; }

    bool complete = false;
    KelCommon::Core::ObservableData<std::string> label{std::string("2<color=#FFE10D>/5")};
};

// A level list as the level loader serves it: past the last index it answers the last level.
class FakeLevelLoader final : public Core::LevelLoader::ILevelLoader, public engine::Trackable {
public:
    engine::WeakRef<engine::SceneObject> LoadCity(int32_t, KelCommon::Core::Callback) override { return {}; }
    engine::WeakRef<engine::SceneObject> LoadGarage(int32_t, KelCommon::Core::Callback) override {
        return {};
    }
    void PrepareCity(int32_t) override {}
    void PrepareGarage(int32_t) override {}
    const Core::LevelLoader::LevelEntry& CurLevel(int32_t level) const override {
        const auto index = static_cast<std::size_t>(level < 0 ? 0 : level);
        return levels[index < levels.size() ? index : levels.size() - 1];
    }
    const Core::Garage::VehicleData* CarNamed(const std::string& name) override {
        for (const auto& level : levels)
            for (const auto* car : level.vehicleData)
                if (car && car->name == name) return car;
        return nullptr;
    }
    std::vector<Core::LevelLoader::LevelEntry> levels;
};

// The cars of a test, kept until after the scene is gone: stands may still read their car while
// the scene tears down, as they can in the game, where cars live for the whole run.
struct TestCars {
    std::vector<std::unique_ptr<Core::Garage::VehicleData>> cars;
};

// The garage economy of AreaTest with two cars on the level: "test_starter" (free) and
// "test_sedan" (300 coins, purchase rating 8). Each has three tank steps (3, 4, 5; upgrades 20 and
// 45) and two durability steps (1.5, 2.5; upgrade 30). Their display is a plain box.
class CarTest : public TestCars, public AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        engine::RegisterRenderComponents(world.Factory());
        world.Resources().AddPrefabSource("test_box_car",
                                          R"({"name": "Box Car", "transform": {"position": [0, 0.2, 0.5]},
                "components": [{"type": "MeshRenderer", "mesh": "Box"}]})");
        starter = MakeCar("test_starter", 0);
        sedan = MakeCar("test_sedan", 300);
        level.vehicleData = {starter, sedan};
        garage->Init(level);
        carGame = std::make_unique<CarGame>();
        // The garage's SelectedCar at the moment each choice reached the game.
        carGame->OnHeard<Garage::SignalSelectCar>([this](const Garage::SignalSelectCar&) {
            selectedWhenChosen.push_back(garage->SelectedCar().Value());
        });
        ObservableService<Core::Game::IGame>::Register(carGame.get());
        ObservableService<City::RideCounter::IRideCount>::Register(&rides);
    }

    Core::Garage::VehicleData* MakeCar(std::string name, int32_t cost) {
        auto car = std::make_unique<Core::Garage::VehicleData>();
        car->name = std::move(name);
        car->title = car->name == "test_sedan" ? "Test Sedan" : "Test Starter";
        car->garageTemplate = engine::PrefabRef("test_box_car", world.Resources());
        car->cost = cost;
        car->purchaseRating = 8;
        car->gasLevels = {{{20, 3.0f, 2}}, {{45, 4.0f, 3}}, {{-1, 5.0f, 0}}};
        car->gearLevels = {{{30, 1.5f, 4}}, {{-1, 2.5f, 0}}};
        car->ConnectState();
        cars.push_back(std::move(car));
        return cars.back().get();
    }

    // A stand of `Model` for the car asset `name`, alive after one frame.
    template <typename Model>
    Model& Stand(const std::string& name, const std::string& objectName = "Stand") {
        auto& stand = world.CreateObject(objectName).AddComponent<Model>();
        stand.data = name;
        Frame();
        return stand;
    }

    engine::WeakRef<engine::Collider> PlayerCollider() const {
        return engine::WeakRef<engine::Collider>::To(playerBody);
    }
    engine::WeakRef<engine::Collider> StrangerCollider() const {
        return engine::WeakRef<engine::Collider>::To(strangerBody);
    }

    Core::Garage::VehicleData* starter = nullptr;
    Core::Garage::VehicleData* sedan = nullptr;
    std::unique_ptr<CarGame> carGame;
    std::vector<int32_t> selectedWhenChosen;
    FakeRideCount rides;
};

}  // namespace garage_tests
