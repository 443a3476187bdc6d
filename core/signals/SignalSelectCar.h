#pragma once

#include "core/text/TypeNames.h"

namespace Core::Garage {
struct VehicleData;
}

namespace Garage {

// A car chosen for the drive; the garage model has already made it the selected one, so the
// signal carries nothing.
class SignalSelectCar {
public:
    explicit SignalSelectCar(const Core::Garage::VehicleData& /*chosen*/) {}
};
KEL_TYPE_NAME(SignalSelectCar, "Garage.SignalSelectCar")

}  // namespace Garage
