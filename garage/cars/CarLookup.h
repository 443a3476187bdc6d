#pragma once

#include <string>

namespace Core::Garage {
struct VehicleData;
}

namespace Garage::Cars {

// The loaded car asset named `name`: first among the current level's cars (the very objects the
// garage model selects by), then the level loader's (a goal car belongs to the next level, or, for
// the last level, to none). nullptr when no such car loads.
const ::Core::Garage::VehicleData* FindCar(const std::string& name);

}  // namespace Garage::Cars
