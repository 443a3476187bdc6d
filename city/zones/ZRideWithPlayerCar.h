#pragma once

#include "core/interfaces/IPlayerCity.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/Component.h"

namespace City {

// Puts its object on the player's car: the level holds things that belong on whichever car the
// player drives (the tutorial's arrow), and the car is placed only when the level loads. On its
// first frame it moves its object under the car, keeping its local pose.
class ZRideWithPlayerCar final : public engine::Component {
protected:
    void OnFirstFrame() override;

private:
    KelCommon::Core::ObservableService<Car::IPlayerCity> _car;
};

}  // namespace City
