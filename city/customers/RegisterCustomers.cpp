/*
 * Tells the component factory how to build the three customer components by name and which of
 * their members a prefab may set.
 */
#include "city/customers/RegisterCustomers.h"

#include "city/customers/CustomerPoint.h"
#include "city/customers/PickSystem.h"
#include "city/customers/ZCustomer.h"
#include "engine/prefab/ComponentFactory.h"

namespace City {

void RegisterCustomerComponents(engine::ComponentFactory& factory) {
    using CustomerSystem::CustomerPoint;
    using CustomerSystem::PickSystem;
    using CustomerSystem::ZCustomer;
    // The strings are the keys prefabs use, so renaming a member must leave its string alone.
    // Run-time state such as `paused`, `mode` and `currentTarget` is left out. PickSystem checks
    // `walkSpeed`, `minDistance`, `timeout` and `maxDamage` when it comes alive; the chances,
    // rewards and rating steps are taken as given.
    factory.Register<PickSystem>("PickSystem")
        .Field("isTutorial", &PickSystem::isTutorial)
        .Field("walkSpeed", &PickSystem::walkSpeed)
        .Field("minDistance", &PickSystem::minDistance)
        .Field("timeout", &PickSystem::timeout)
        .Field("maxDamage", &PickSystem::maxDamage)
        .Field("chanceTime", &PickSystem::chanceTime)
        .Field("chanceSafe", &PickSystem::chanceSafe)
        .Field("chanceNone", &PickSystem::chanceNone)
        .Field("rewardWin", &PickSystem::rewardWin)
        .Field("rewardLose", &PickSystem::rewardLose)
        .Field("rewardCommon", &PickSystem::rewardCommon)
        .Field("ratingReward", &PickSystem::ratingReward)
        .Field("ratingPenalty", &PickSystem::ratingPenalty);
    // Both colours take effect only when SetState copies one into the marker.
    factory.Register<CustomerPoint>("CustomerPoint")
        .Field("pickColor", &CustomerPoint::pickColor)
        .Field("dropColor", &CustomerPoint::dropColor);
    factory.Register<ZCustomer>("ZCustomer").Field("CameraState", &ZCustomer::CameraState);
}

}  // namespace City
