#pragma once

#include <string>

#include "core/interfaces/IGame.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalVisit.h"
#include "core/text/TypeNames.h"
#include "engine/scene/Component.h"

namespace City {

// A named place of the city on a trigger volume: when the car drives in, the game model hears
// the zone's `key` ("garage" for the garage entrance). Only the car's visit counts; other bodies
// passing through tell it nothing. The last zone to come alive holds its registry slot, which
// gives the tutorial a place to point at.
class ModelTriggerZone final : public engine::Component,
                               public virtual KelCommon::Core::IModel,
                               public virtual KelCommon::Core::ISignalHandler<Car::SignalVisit> {
public:
    using KelCommon::Core::IModel::Signal;

    std::string key;

    void Signal(const Car::SignalVisit& visit) override;

protected:
    void OnAlive() override;

private:
    KelCommon::Core::ObservableService<Core::Game::IGame> _game;
};
KEL_TYPE_NAME(ModelTriggerZone, "City.ModelTriggerZone")

}  // namespace City
