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
    _counter.Init(level);
    GetObject().SetActive(_counter.TargetCount() > 0);
}

}  // namespace City::RideCounter
