#pragma once

namespace engine {
class ComponentFactory;
}

namespace Tutorial {

// Registers the tutorial service, its panel, arrow, activators and hints for prefabs, under their
// class names.
void RegisterTutorialGuideComponents(engine::ComponentFactory& factory);

}  // namespace Tutorial
