#pragma once

namespace engine {
class ComponentFactory;
}

namespace Garage {

// Registers the staff, parking and cashier stations and their level binders for prefabs, under
// their class names.
void RegisterAreaComponents(engine::ComponentFactory& factory);

}  // namespace Garage
