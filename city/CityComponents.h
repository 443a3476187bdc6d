#pragma once

namespace engine {
class ComponentFactory;
}

namespace City {

// Every component type of the city library (adverts, ride count, the car, the city's screen, zones,
// recharge, customers, traffic), for prefabs, under their class names.
void RegisterCityComponents(engine::ComponentFactory& factory);

}  // namespace City
