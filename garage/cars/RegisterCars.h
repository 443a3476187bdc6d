#pragma once

namespace engine {
class ComponentFactory;
}

namespace Garage {

// Registers the car stands and the exit target for prefabs, under their class names.
void RegisterCarComponents(engine::ComponentFactory& factory);

}  // namespace Garage
