#pragma once

namespace engine {
class ComponentFactory;
}

namespace app {

// Every library's component types, so prefabs can name them.
void RegisterAllComponents(engine::ComponentFactory& factory);

}  // namespace app
