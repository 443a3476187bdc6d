#pragma once

#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace City::CustomerSystem {

// A place where a customer waits or is dropped; the city defines it.
class CustomerPoint;

// Chooses the customer points of the rides.
class IPickSystem : public virtual KelCommon::Core::IModel {
public:
    // The point the car is heading for, or an empty handle.
    virtual engine::WeakRef<CustomerPoint> GetTarget() const = 0;
    virtual void Init() = 0;
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
};
KEL_TYPE_NAME(IPickSystem, "City.CustomerSystem.IPickSystem")

}  // namespace City::CustomerSystem
