#include "city/ridecount/ServiceRideCounter.h"

#include "core/registry/ObservableService.h"
#include "economy/data/LevelEntry.h"
#include "engine/scene/SceneObject.h"

namespace City::RideCounter {

void ServiceRideCounter::OnAlive() {
    KelCommon::Core::ObservableService<IRideCount>::Register(this);
    _counter.Connect();
}

void ServiceRideCounter::Init(const Core::LevelLoader::LevelEntry& level) {
    // Shown or hidden before the label is rebuilt, so that a label on a counter that comes back
    // into view receives the new quota.
    GetObject().SetActive(level.rideTarget > 0);
    _counter.Init(level);
}

}  // namespace City::RideCounter
