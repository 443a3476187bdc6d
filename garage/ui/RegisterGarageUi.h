#pragma once

namespace engine {
class ComponentFactory;
}

namespace Garage {

// Registers the garage's heads-up display, its idle panel and the panel's open button for prefabs,
// under their class names.
void RegisterGarageUiComponents(engine::ComponentFactory& factory);

}  // namespace Garage
