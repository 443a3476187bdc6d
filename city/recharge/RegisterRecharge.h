#pragma once

namespace engine {
class ComponentFactory;
}

namespace City {

// Registers the recharge offer for prefabs as "ModelRechargeOffer".
void RegisterRechargeComponents(engine::ComponentFactory& factory);

}  // namespace City
