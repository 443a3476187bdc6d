/*
 * Registers both trigger volumes with the component factory and ties prefab field names to
 * members.
 */
#include "garage/trigger/RegisterTriggers.h"

#include "engine/prefab/ComponentFactory.h"
#include "garage/trigger/ZTriggerGarage.h"
#include "garage/trigger/ZTriggerObserver.h"

namespace Garage {

void RegisterTriggerComponents(engine::ComponentFactory& factory) {
    // The key and ignoreExit members come from the shared TriggerReporter; transformTarget exists
    // only here, because this trigger's record carries a target.
    factory.Register<ZTriggerGarage>("ZTriggerGarage")
        .Field("key", &ZTriggerGarage::key)
        .Field("ignoreExit", &ZTriggerGarage::ignoreExit)
        .Field("transformTarget", &ZTriggerGarage::transformTarget);
    factory.Register<ZTriggerObserver>("ZTriggerObserver")
        .Field("key", &ZTriggerObserver::key)
        .Field("ignoreExit", &ZTriggerObserver::ignoreExit);
}

}  // namespace Garage
