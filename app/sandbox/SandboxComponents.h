#pragma once

namespace engine {
class ComponentFactory;
}

namespace app {

// The sandbox scene's own small behaviours: a stick-driven car, a strolling walker, a trigger
// that logs, a follow camera, the HUD's speed bar.
void RegisterSandboxComponents(engine::ComponentFactory& factory);

}  // namespace app
