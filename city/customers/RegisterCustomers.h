#pragma once

namespace engine {
class ComponentFactory;
}

namespace City {

// Registers the pick system, the customer points and the customer for prefabs, under their
// class names.
void RegisterCustomerComponents(engine::ComponentFactory& factory);

}  // namespace City
