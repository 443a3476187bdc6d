/*
 * Makes the recharge popup creatable by a literal name, which does not follow a renamed class.
 */
#include "city/recharge/RegisterRecharge.h"

#include "city/recharge/ModelRechargeOffer.h"
#include "engine/prefab/ComponentFactory.h"

namespace City {

void RegisterRechargeComponents(engine::ComponentFactory& factory) {
    factory.Register<RechargeOffer::ModelRechargeOffer>("ModelRechargeOffer");
}

}  // namespace City
