#pragma once

namespace engine {
class ComponentFactory;
}

namespace AdSystem {

// Registers the advert service for prefabs as "ServiceAdSystem", with its field noAds.
void RegisterAdComponents(engine::ComponentFactory& factory);

}  // namespace AdSystem
