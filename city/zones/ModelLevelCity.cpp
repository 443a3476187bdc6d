#include "city/zones/ModelLevelCity.h"

#include "core/registry/ObservableService.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace City {

void ModelLevelCity::OnAlive() {
    // Without a spawn point the car would stay wherever it was: say which level lacks one.
    if (!spawnPoint)
        engine::Log::Error("ModelLevelCity at " + GetObject().Path() +
                           ": no spawnPoint, the car will not be placed");
    KelCommon::Core::ObservableService<ICity>::Register(this);
}

}  // namespace City
