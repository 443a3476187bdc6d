/*
 * Supplies the entering collider itself, held weakly, as the value TriggerReporter writes.
 */
#include "garage/trigger/ZTriggerObserver.h"

#include "engine/physics/Collider.h"

namespace Garage {

engine::WeakRef<engine::Collider> ZTriggerObserver::EntryRecord(engine::Collider& entering) const {
    return engine::WeakRef<engine::Collider>::To(&entering);
}

}  // namespace Garage
