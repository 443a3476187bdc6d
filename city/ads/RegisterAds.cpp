/*
 * Ties the advert service's class name and its noAds member to the component factory, so prefabs
 * can name both.
 */
#include "city/ads/RegisterAds.h"

#include "city/ads/ServiceAdSystem.h"
#include "engine/prefab/ComponentFactory.h"

namespace AdSystem {

void RegisterAdComponents(engine::ComponentFactory& factory) {
    factory.Register<ServiceAdSystem>("ServiceAdSystem").Field("noAds", &ServiceAdSystem::noAds);
}

}  // namespace AdSystem
