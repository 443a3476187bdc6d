#pragma once

namespace engine {
class ComponentFactory;
}

namespace Garage {

// Registers the garage's walking player for prefabs, under its class name.
void RegisterGaragePlayerComponents(engine::ComponentFactory& factory);

}  // namespace Garage
