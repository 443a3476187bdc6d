#include "app/Registration.h"

#include "app/sandbox/SandboxComponents.h"
#include "city/CityComponents.h"
#include "engine/EngineComponents.h"
#include "garage/GarageComponents.h"
#include "presentation/PresentationComponents.h"
#include "tutorial/TutorialComponents.h"

namespace app {

// Each library once, lowest first; core, economy and game have no component types.
void RegisterAllComponents(engine::ComponentFactory& factory) {
    engine::RegisterEngineComponents(factory);
    KelCommon::RegisterPresentationComponents(factory);
    Tutorial::RegisterTutorialComponents(factory);
    City::RegisterCityComponents(factory);
    Garage::RegisterGarageComponents(factory);
    RegisterSandboxComponents(factory);
}

}  // namespace app
