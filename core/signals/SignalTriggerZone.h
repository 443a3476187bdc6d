#pragma once

#include <string>

#include "core/text/TypeNames.h"

namespace City {

// A city trigger zone reached by the car, by the zone's key.
struct SignalTriggerZone {
    std::string name;
};
KEL_TYPE_NAME(SignalTriggerZone, "City.SignalTriggerZone")

}  // namespace City
