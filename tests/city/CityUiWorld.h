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
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalTriggerZone.h"
#include "economy/balance/ModelBalance.h"
#include "economy/data/LevelEntry.h"
#include "economy/data/VehicleData.h"
#include "economy/garage/ModelGarage.h"
#include "engine/base/Trackable.h"
#include "engine/prefab/ComponentFactory.h"
#include "support/StandInGame.h"

namespace city_tests {

// The city interface's, the zones' and the recharge offer's components, as the program registers them.
inline void RegisterCityViews(engine::ComponentFactory& factory) {
    City::RegisterCityUiComponents(factory);
    City::RegisterZoneComponents(factory);
    City::RegisterRechargeComponents(factory);
}

// The game model as the city's screens and zones meet it: it keeps the commands and the zones.
using RecordingGame = test_support::StandInGame<City::SignalTriggerZone>;

// The names of the zones the game has heard of, in order.
inline std::vector<std::string> ZoneNames(RecordingGame& game) {
    std::vector<std::string> names;
    for (const auto& zone : game.Heard<City::SignalTriggerZone>()) names.push_back(zone.name);
    return names;
}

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
