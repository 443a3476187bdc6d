#include "app/Registration.h"

#include "app/sandbox/SandboxComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

namespace app {

void RegisterAllComponents(engine::ComponentFactory& factory) {
    engine::RegisterRenderComponents(factory);
    engine::RegisterPhysicsComponents(factory);
    RegisterSandboxComponents(factory);
}

}  // namespace app
