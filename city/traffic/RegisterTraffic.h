#pragma once

namespace engine {
class ComponentFactory;
}

namespace City {

// Registers the traffic members, their routes and looks, and the knockable props for prefabs,
// under their class names.
void RegisterTrafficComponents(engine::ComponentFactory& factory);

}  // namespace City
