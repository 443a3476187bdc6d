/*
 * Passes one factory through the registration function of each engine module, so a new module's
 * component types reach prefabs only once its call is added here.
 */
#include "engine/EngineComponents.h"

#include "engine/ads/AdRequestButton.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(engine::ComponentFactory& factory) {
    RegisterRenderComponents(factory);
    RegisterPhysicsComponents(factory);
    RegisterUiComponents(factory);
    RegisterAudioComponents(factory);
    RegisterAdsComponents(factory);
}

}  // namespace engine
