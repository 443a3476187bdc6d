/*
 * Registers the two car stands with the component factory and ties prefab field names to members.
 */
#include "garage/cars/RegisterCars.h"

#include "engine/prefab/ComponentFactory.h"
#include "garage/cars/ModelGarageCar.h"
#include "garage/cars/ModelGarageTarget.h"

namespace Garage {

void RegisterCarComponents(engine::ComponentFactory& factory) {
    factory.Register<Cars::ModelGarageCar>("ModelGarageCar").Field("data", &Cars::ModelGarageCar::data);
    // Only this stand has a template field; ModelGarageCar takes its template from the car asset.
    factory.Register<Cars::ModelGarageTarget>("ModelGarageTarget")
        .Field("data", &Cars::ModelGarageTarget::data)
        .Field("template", &Cars::ModelGarageTarget::templateObject);
}

}  // namespace Garage
