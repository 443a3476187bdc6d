#pragma once

namespace engine {
class ComponentFactory;
}

namespace engine {

// The engine's component types (rendering, physics, interface, audio, adverts), for prefabs, under
// their class names: the one registration the engine library gives the program.
void RegisterEngineComponents(engine::ComponentFactory& factory);

}  // namespace engine
