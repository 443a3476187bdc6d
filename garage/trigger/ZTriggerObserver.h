#pragma once

#include "engine/base/Trackable.h"
#include "garage/trigger/TriggerReporter.h"

namespace Garage {

// A trigger volume that reports only the collider inside it (none once it has left).
class ZTriggerObserver final : public TriggerReporter<engine::WeakRef<engine::Collider>> {
protected:
    engine::WeakRef<engine::Collider> EntryRecord(engine::Collider& entering) const override;
};

}  // namespace Garage
