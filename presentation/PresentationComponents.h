#pragma once

namespace engine {
class ComponentFactory;
}

namespace KelCommon {

// Registers every binder, emitter, control and scene service of the presentation layer with its
// prefab fields, under its class name.
void RegisterPresentationComponents(engine::ComponentFactory& factory);

}  // namespace KelCommon
