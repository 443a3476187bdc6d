#pragma once

#include "engine/base/Trackable.h"
#include "garage/trigger/TriggerGarageInfo.h"
#include "garage/trigger/TriggerReporter.h"

namespace Garage {

// A station's trigger volume: reports the body that walked in together with `transformTarget`,
// the point the station's effects fly to.
class ZTriggerGarage final : public TriggerReporter<TriggerGarageInfo> {
public:
    engine::WeakRef<engine::Transform> transformTarget;

protected:
    TriggerGarageInfo EntryRecord(engine::Collider& entering) const override;
};

}  // namespace Garage
