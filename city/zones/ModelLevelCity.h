#pragma once

#include "core/interfaces/ICity.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace City {

// The live city level: where the car starts every drive.
class ModelLevelCity final : public engine::Component, public ICity {
public:
    engine::WeakRef<engine::Transform> spawnPoint;

    engine::WeakRef<engine::Transform> SpawnPoint() const override { return spawnPoint; }

protected:
    void OnAlive() override;
};

}  // namespace City
