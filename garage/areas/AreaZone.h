#pragma once

#include <cstdint>

#include "core/EngineTypes.h"
#include "engine/base/Trackable.h"
#include "garage/trigger/TriggerGarageInfo.h"

namespace Garage::Areas {

// Whether a zone's report is the walking player stepping in. An empty record (the zone was left)
// and any other body are not.
bool IsPlayerEntry(const TriggerGarageInfo& info);

// The transform of the body that stepped in; empty for an empty record.
engine::WeakRef<engine::Transform> EntrantTransform(const TriggerGarageInfo& info);

// Coin flights through the animation service, when one is registered.
void FlyCoinsToStation(const engine::WeakRef<engine::Transform>& from,
                       const engine::WeakRef<engine::Transform>& to, int32_t amount);
void FlyDeposit(const engine::WeakRef<engine::Transform>& from, const engine::WeakRef<engine::Transform>& to,
                int32_t amount);
void FlyWithdraw(const engine::WeakRef<engine::Transform>& from, const engine::WeakRef<engine::Transform>& to,
                 int32_t amount);

}  // namespace Garage::Areas
