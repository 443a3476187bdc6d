#pragma once

#include <string>

namespace Core::Garage {
struct VehicleData;
}

namespace Garage::Cars {

// The loaded car asset named `name`: first among the current level's cars (the very objects the
// garage model selects by), then among every level's cars (a goal car may belong to the next
// level). nullptr when no level names it.
const ::Core::Garage::VehicleData* FindCar(const std::string& name);

}  // namespace Garage::Cars
