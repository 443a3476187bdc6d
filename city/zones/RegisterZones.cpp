#include "city/zones/RegisterZones.h"

#include "city/zones/ModelLevelCity.h"
#include "city/zones/ModelTriggerZone.h"
#include "engine/prefab/ComponentFactory.h"

namespace City {

void RegisterZoneComponents(engine::ComponentFactory& factory) {
    factory.Register<ModelTriggerZone>("ModelTriggerZone").Field("key", &ModelTriggerZone::key);
    factory.Register<ModelLevelCity>("ModelLevelCity").Field("spawnPoint", &ModelLevelCity::spawnPoint);
}

}  // namespace City
