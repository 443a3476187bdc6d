#pragma once

namespace engine {
class ComponentFactory;
}

namespace City {

// Registers the ride counter and the target pointer for prefabs, under their class names.
void RegisterRideCountComponents(engine::ComponentFactory& factory);

}  // namespace City
