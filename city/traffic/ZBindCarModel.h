#pragma once

#include <vector>

#include "engine/prefab/PrefabRef.h"
#include "engine/scene/Component.h"

namespace City::Traffic {

// Gives a traffic member one of several bodies: a copy of a random template of `carNpc`, made
// its child where the template places itself.
class ZBindCarModel final : public engine::Component {
public:
    std::vector<engine::PrefabRef> carNpc;

protected:
    void OnAlive() override;
};

}  // namespace City::Traffic
