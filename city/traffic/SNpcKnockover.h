#pragma once

#include "city/traffic/ModelNpc.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"

namespace City::Traffic {

// Lying knocked over: thrown by the impact and left to the physics for `respawnDelay` seconds,
// then back on the path far from the player. The car pays for the hit once, on entry; further
// rams meet no handler here and cost nothing.
class SNpcKnockover final : public ModelNpc::NpcFsm::StateWith<Car::SignalKnockover> {
public:
    void Enter(const Car::SignalKnockover& signal) override;
    void Update() override;

private:
    void JumpBack();

    KelCommon::Core::ObservableService<Core::Rating::IRating> _rating;
};

}  // namespace City::Traffic
