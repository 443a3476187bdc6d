#pragma once

#include <cstdint>
#include <tuple>

#include "core/observable/JsonRecord.h"
#include "core/text/TypeNames.h"

namespace Core::Garage {

// What the player has done with one car: bought it, and how far its durability and tank are
// upgraded. Saved as JSON under the car asset's name: {"unlocked":false,"gearLevel":0,"gasLevel":0}.
struct VehicleState {
    bool unlocked = false;
    int32_t gearLevel = 0;
    int32_t gasLevel = 0;
};
KEL_TYPE_NAME(VehicleState, "Core.Garage.VehicleState")

constexpr auto KelJsonFields(KelCommon::Core::TypeTag<VehicleState>) {
    using KelCommon::Core::Field;
    return std::tuple{Field("unlocked", &VehicleState::unlocked),
                      Field("gearLevel", &VehicleState::gearLevel),
                      Field("gasLevel", &VehicleState::gasLevel)};
}

}  // namespace Core::Garage
