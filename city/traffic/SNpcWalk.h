#pragma once

#include <functional>

#include "city/traffic/ModelNpc.h"

namespace City::Traffic {

// Walking the path: heavy drag so the member stops the moment it stops pushing, upright, turning
// towards the next waypoint and pushing forwards unless something is in the way.
class SNpcWalk final : public ModelNpc::NpcFsm::State,
                       public virtual KelCommon::Core::ISignalHandler<Car::SignalKnockover> {
public:
    SNpcWalk();

    // A smooth 0..1 drift that varies each member's pace a little.
    std::function<float()> perlin;

    void Enter() override;
    void Update() override;
    void Signal(const Car::SignalKnockover& signal) override;
};

}  // namespace City::Traffic
