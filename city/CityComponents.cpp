/*
 * Fans one call out to the registration function of each part of the city, so a caller needs a
 * single entry point.
 */
#include "city/CityComponents.h"

#include "city/ads/RegisterAds.h"
#include "city/car/RegisterCar.h"
#include "city/customers/RegisterCustomers.h"
#include "city/recharge/RegisterRecharge.h"
#include "city/ridecount/RegisterRideCount.h"
#include "city/traffic/RegisterTraffic.h"
#include "city/ui/RegisterCityUi.h"
#include "city/zones/RegisterZones.h"

namespace City {

// A new part's registration must be called from here too, or this function leaves its types
// unknown to the factory.
void RegisterCityComponents(engine::ComponentFactory& factory) {
    AdSystem::RegisterAdComponents(factory);
    RegisterRideCountComponents(factory);
    Car::RegisterCarComponents(factory);
    RegisterCityUiComponents(factory);
    RegisterZoneComponents(factory);
    RegisterRechargeComponents(factory);
    RegisterCustomerComponents(factory);
    RegisterTrafficComponents(factory);
}

}  // namespace City
