#pragma once

namespace engine {
class ComponentFactory;
}

namespace Garage {

// Registers the garage's trigger volumes for prefabs, under their class names.
void RegisterTriggerComponents(engine::ComponentFactory& factory);

}  // namespace Garage
