#pragma once

#include "core/EngineTypes.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace City::Compass {

// Where the on-screen pointer points; empty for nowhere.
class ICompass {
public:
    virtual ~ICompass() = default;
    virtual engine::WeakRef<engine::Transform> Target() const = 0;
    virtual void SetTarget(engine::WeakRef<engine::Transform> target) = 0;
};
KEL_TYPE_NAME(ICompass, "City.Compass.ICompass")

}  // namespace City::Compass
