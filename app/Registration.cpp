#include "app/Registration.h"

#include "app/sandbox/SandboxComponents.h"
#include "engine/ads/AdRequestButton.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace app {

void RegisterAllComponents(engine::ComponentFactory& factory) {
    engine::RegisterRenderComponents(factory);
    engine::RegisterPhysicsComponents(factory);
    engine::RegisterUiComponents(factory);
    engine::RegisterAudioComponents(factory);
    engine::RegisterAdsComponents(factory);
    RegisterSandboxComponents(factory);
}

}  // namespace app
