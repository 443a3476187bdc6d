/*
 * Passes one factory to each registration function of the garage library in turn; a new group of
 * components needs its own call here to be registered.
 */
#include "garage/GarageComponents.h"

#include "garage/areas/RegisterAreas.h"
#include "garage/cars/RegisterCars.h"
#include "garage/player/RegisterGaragePlayer.h"
#include "garage/trigger/RegisterTriggers.h"
#include "garage/ui/RegisterGarageUi.h"

namespace Garage {

void RegisterGarageComponents(engine::ComponentFactory& factory) {
    RegisterTriggerComponents(factory);
    RegisterAreaComponents(factory);
    RegisterGarageUiComponents(factory);
    RegisterGaragePlayerComponents(factory);
    RegisterCarComponents(factory);
}

}  // namespace Garage
