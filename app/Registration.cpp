#include "app/Registration.h"

#include "engine/render/RenderComponents.h"

namespace app {

void RegisterAllComponents(engine::ComponentFactory& factory) { engine::RegisterRenderComponents(factory); }

}  // namespace app
