/*
 * Pairs the entering collider, held weakly, with the configured target for TriggerReporter to
 * write.
 */
#include "garage/trigger/ZTriggerGarage.h"

#include "engine/physics/Collider.h"

namespace Garage {

TriggerGarageInfo ZTriggerGarage::EntryRecord(engine::Collider& entering) const {
    return TriggerGarageInfo(engine::WeakRef<engine::Collider>::To(&entering), transformTarget);
}

}  // namespace Garage
