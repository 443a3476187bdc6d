#include "city/traffic/ZBindCarModel.h"

#include "engine/scene/SceneObject.h"
#include "presentation/utils/Helpers.h"

namespace City::Traffic {

void ZBindCarModel::OnAlive() {
    const engine::PrefabRef model = KelCommon::Utils::Helpers::GetRandomItem(carNpc);
    // An unset entry, or one that does not load (its errors are logged), leaves the member bare.
    if (model.IsSet()) model.Instantiate(&GetObject());
}

}  // namespace City::Traffic
