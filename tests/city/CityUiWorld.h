#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "city/recharge/RegisterRecharge.h"
#include "city/ui/RegisterCityUi.h"
#include "city/zones/RegisterZones.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IGarage.h"
#include "core/observable/ObservableData.h"
#include "core/registry/ObservableService.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/SignalTriggerZone.h"
#include "engine/base/Trackable.h"
#include "economy/balance/ModelBalance.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/ModelGarage.h"
#include "engine/prefab/ComponentFactory.h"

namespace city_tests {

// The city interface's, the zones' and the recharge offer's components, as the program registers them.
inline void RegisterCityViews(engine::ComponentFactory& factory) {
    City::RegisterCityUiComponents(factory);
    City::RegisterZoneComponents(factory);
    City::RegisterRechargeComponents(factory);
}

// Stands in for the game model: keeps the command strings and the zones it hears of.
class RecordingGame final : public Core::Game::IGame,
                            public virtual KelCommon::Core::ISignalHandler<std::string>,
                            public virtual KelCommon::Core::ISignalHandler<City::SignalTriggerZone>,
                            public engine::Trackable {
public:
    using KelCommon::Core::IModel::Signal;
    KelCommon::Core::ObservableData<int32_t> CurLevel() const override { return _curLevel; }
    void Signal(const std::string& signal) override { commands.push_back(signal); }
    void Signal(const City::SignalTriggerZone& zone) override { zones.push_back(zone.name); }

    std::vector<std::string> commands;
    std::vector<std::string> zones;

private:
    KelCommon::Core::ObservableData<int32_t> _curLevel{0};
};

// The coins and the selected car that the driving screen and the recharge offer read: the real
// balance and garage models, holding one car with a tank of 40 and durability 8, registered.
struct DrivingEconomy {
    explicit DrivingEconomy(const std::string& carName)
        : balance(std::make_unique<KelCommon::Utils::Balance::ModelBalance>()),
          garage(std::make_unique<Core::Garage::ModelGarage>()),
          car(std::make_unique<Core::Garage::VehicleData>()) {
        car->name = carName;
        car->gasLevels = {{{-1, 40.0f, 0}}};
        car->gearLevels = {{{-1, 8.0f, 0}}};
        car->ConnectState();
        level.vehicleData = {car.get()};
        garage->Init(level);
        KelCommon::Core::ObservableService<KelCommon::Utils::Balance::IBalance>::Register(balance.get());
        KelCommon::Core::ObservableService<Core::Garage::IGarage>::Register(garage.get());
    }

    Core::LevelLoader::LevelEntry level;
    std::unique_ptr<KelCommon::Utils::Balance::ModelBalance> balance;
    std::unique_ptr<Core::Garage::ModelGarage> garage;
    std::unique_ptr<Core::Garage::VehicleData> car;
};

}  // namespace city_tests
