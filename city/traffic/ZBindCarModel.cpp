#include "city/traffic/ZBindCarModel.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "presentation/utils/Helpers.h"

namespace City::Traffic {

void ZBindCarModel::OnAlive() {
    if (carNpc.empty()) {
        engine::Log::Error("ZBindCarModel on \"" + GetObject().Path() +
                           "\": expected at least one body in carNpc; it stays bare");
        return;
    }
    const engine::PrefabRef model = KelCommon::Utils::Helpers::GetRandomItem(carNpc);
    // An unset entry, or one that does not load (its errors are logged), leaves the member bare.
    if (model.IsSet()) model.Instantiate(&GetObject());
}

}  // namespace City::Traffic
