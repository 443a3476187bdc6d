#pragma once

namespace engine {
class ComponentFactory;
}

namespace Toast {

// Registers ModelToast with its prefab fields.
void RegisterToastComponents(engine::ComponentFactory& factory);

}  // namespace Toast
