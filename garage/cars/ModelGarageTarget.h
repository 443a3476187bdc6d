#pragma once

#include <string>

#include "engine/prefab/PrefabRef.h"
#include "garage/cars/CarStand.h"

namespace Garage::Cars {

// The exit target: the stand of the level's goal car. Once the level's ride quota is met, buying
// the goal car ("race") completes the level: the game model receives "dialog_win"; a goal car
// already owned completes it without a charge, and the button says so. `Rides` is the ride
// counter's own label, handed through for the panel.
class ModelGarageTarget final : public CarStand {
public:
    using KelCommon::Core::IModel::Signal;

    ModelGarageTarget();

    engine::PrefabRef templateObject;
    Observable<std::string> Cost{std::string()};
    // "BUY 250<sprite name=cash>", or "DRIVE OFF" once the car is owned.
    Observable<std::string> BtnRaceLabel{std::string()};

    void Signal(const std::string& signal) override;
    void Refresh() override;

protected:
    const engine::PrefabRef* DisplayTemplate() const override { return &templateObject; }
};

}  // namespace Garage::Cars
