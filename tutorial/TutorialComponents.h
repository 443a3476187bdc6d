#pragma once

namespace engine {
class ComponentFactory;
}

namespace Tutorial {

// Every component type of the tutorial library (toasts, flights, the tutorial's guide), for prefabs,
// under their class names.
void RegisterTutorialComponents(engine::ComponentFactory& factory);

}  // namespace Tutorial
