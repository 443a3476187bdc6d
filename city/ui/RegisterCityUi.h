#pragma once

namespace engine {
class ComponentFactory;
}

namespace City {

// Registers the driving screen's models and its needle binder for prefabs, under their class names.
void RegisterCityUiComponents(engine::ComponentFactory& factory);

}  // namespace City
