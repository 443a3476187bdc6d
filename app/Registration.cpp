#include "app/Registration.h"

#include "app/sandbox/SandboxComponents.h"
#include "city/ads/RegisterAds.h"
#include "city/car/RegisterCar.h"
#include "city/recharge/RegisterRecharge.h"
#include "city/customers/RegisterCustomers.h"
#include "city/ridecount/RegisterRideCount.h"
#include "city/traffic/RegisterTraffic.h"
#include "city/ui/RegisterCityUi.h"
#include "city/zones/RegisterZones.h"
#include "engine/ads/AdRequestButton.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "garage/areas/RegisterAreas.h"
#include "garage/cars/RegisterCars.h"
#include "garage/player/RegisterGaragePlayer.h"
#include "garage/trigger/RegisterTriggers.h"
#include "garage/ui/RegisterGarageUi.h"
#include "presentation/PresentationComponents.h"
#include "tutorial/animation/AnimationComponents.h"
#include "tutorial/toast/ToastComponents.h"
#include "tutorial/tutorial/RegisterTutorial.h"

namespace app {

void RegisterAllComponents(engine::ComponentFactory& factory) {
    // The engine's own.
    engine::RegisterRenderComponents(factory);
    engine::RegisterPhysicsComponents(factory);
    engine::RegisterUiComponents(factory);
    engine::RegisterAudioComponents(factory);
    engine::RegisterAdsComponents(factory);
    // The game's.
    KelCommon::RegisterPresentationComponents(factory);
    Toast::RegisterToastComponents(factory);
    Animation::RegisterAnimationComponents(factory);
    AdSystem::RegisterAdComponents(factory);
    City::RegisterRideCountComponents(factory);
    City::Car::RegisterCarComponents(factory);
    City::RegisterCityUiComponents(factory);
    City::RegisterZoneComponents(factory);
    City::RegisterRechargeComponents(factory);
    City::RegisterCustomerComponents(factory);
    City::RegisterTrafficComponents(factory);
    Garage::RegisterTriggerComponents(factory);
    Garage::RegisterAreaComponents(factory);
    Garage::RegisterGarageUiComponents(factory);
    Garage::RegisterGaragePlayerComponents(factory);
    Garage::RegisterCarComponents(factory);
    Tutorial::RegisterTutorialComponents(factory);
    RegisterSandboxComponents(factory);
}

}  // namespace app
