/*
 * Enters two independent components in the factory, each under a literal name that has to match
 * the prefabs using it.
 */
#include "city/ridecount/RegisterRideCount.h"

#include "city/ridecount/ServiceRideCounter.h"
#include "city/ridecount/ZTargetPointer.h"
#include "engine/prefab/ComponentFactory.h"

namespace City {

void RegisterRideCountComponents(engine::ComponentFactory& factory) {
    factory.Register<RideCounter::ServiceRideCounter>("ServiceRideCounter");
    factory.Register<Compass::ZTargetPointer>("ZTargetPointer");
}

}  // namespace City
