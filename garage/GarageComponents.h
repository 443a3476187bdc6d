#pragma once

namespace engine {
class ComponentFactory;
}

namespace Garage {

// Every component type of the garage library (triggers, stations, the garage's screen, the walking
// player, cars), for prefabs, under their class names.
void RegisterGarageComponents(engine::ComponentFactory& factory);

}  // namespace Garage
