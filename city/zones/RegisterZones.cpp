/*
 * Gives the zone components their prefab names and exposes the two members a prefab sets: a zone's
 * key and the level's spawn point.
 */
#include "city/zones/RegisterZones.h"

#include "city/zones/ModelLevelCity.h"
#include "city/zones/ModelTriggerZone.h"
#include "city/zones/ZRideWithPlayerCar.h"
#include "engine/prefab/ComponentFactory.h"

namespace City {

void RegisterZoneComponents(engine::ComponentFactory& factory) {
    factory.Register<ModelTriggerZone>("ModelTriggerZone").Field("key", &ModelTriggerZone::key);
    factory.Register<ModelLevelCity>("ModelLevelCity").Field("spawnPoint", &ModelLevelCity::spawnPoint);
    // Has no fields: it finds the car through its service.
    factory.Register<ZRideWithPlayerCar>("ZRideWithPlayerCar");
}

}  // namespace City
