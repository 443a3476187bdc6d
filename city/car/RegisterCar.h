#pragma once

namespace engine {
class ComponentFactory;
}

namespace City::Car {

// Registers the player's car, its wheel driver and suspension, and its damage binders for
// prefabs, under their class names.
void RegisterCarComponents(engine::ComponentFactory& factory);

}  // namespace City::Car
