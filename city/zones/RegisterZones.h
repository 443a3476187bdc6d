#pragma once

namespace engine {
class ComponentFactory;
}

namespace City {

// Registers the city's trigger zones and its level model for prefabs, under their class names.
void RegisterZoneComponents(engine::ComponentFactory& factory);

}  // namespace City
