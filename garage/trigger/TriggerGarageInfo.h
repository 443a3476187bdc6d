#pragma once

#include <utility>

#include "core/EngineTypes.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace Garage {

// What a garage trigger volume reports to its station: who walked in, and where the station
// wants its effects (coins, sparks) to fly. Both empty when nobody is inside.
struct TriggerGarageInfo {
    engine::WeakRef<engine::Transform> transformTarget;
    engine::WeakRef<engine::Collider> collider;

    TriggerGarageInfo() = default;
    TriggerGarageInfo(engine::WeakRef<engine::Collider> entering, engine::WeakRef<engine::Transform> target)
        : transformTarget(std::move(target)), collider(std::move(entering)) {}

    bool Empty() const { return !collider.Get(); }
};
KEL_TYPE_NAME(TriggerGarageInfo, "Garage.TriggerGarageInfo")

}  // namespace Garage
