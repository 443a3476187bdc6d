/*
 * Turns the car's visit into a SignalTriggerZone that carries this zone's key, and sends it to the
 * game service.
 */
#include "city/zones/ModelTriggerZone.h"

#include "core/signals/SignalTriggerZone.h"

namespace City {

void ModelTriggerZone::OnAlive() {
    KelCommon::Core::ObservableService<ModelTriggerZone>::Register(this);
}

void ModelTriggerZone::Signal(const Car::SignalVisit&) {
    const SignalTriggerZone reached{key};
    _game.Try([&](Core::Game::IGame& game) { game.Signal(reached); });
}

}  // namespace City
