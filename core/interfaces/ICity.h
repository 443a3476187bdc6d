/*
 * Lets other code find the live level's spawn point without knowing the component that holds it.
 */
#pragma once

#include "core/EngineTypes.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace City {

// The live city level.
class ICity : public virtual KelCommon::Core::IModel {
public:
    // Can be null: ModelLevelCity logs a missing spawn point but still registers.
    virtual engine::WeakRef<engine::Transform> SpawnPoint() const = 0;
};
KEL_TYPE_NAME(ICity, "City.ICity")

}  // namespace City
