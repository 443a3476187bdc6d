#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "city/recharge/RegisterRecharge.h"
#include "city/ui/RegisterCityUi.h"
#include "city/zones/RegisterZones.h"
#include "core/interfaces/IGame.h"
#include "core/observable/ObservableData.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/SignalTriggerZone.h"
#include "engine/base/Trackable.h"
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

}  // namespace city_tests
