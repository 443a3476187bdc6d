#pragma once

#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/SignalVisit.h"
#include "core/text/TypeNames.h"

namespace City::Car {

// Marks what the car knocks over: traffic and loose props, which take the car's SignalKnockover.
class IKnockable : public virtual KelCommon::Core::IModel,
                   public virtual KelCommon::Core::ISignalHandler<SignalKnockover> {
public:
    using KelCommon::Core::IModel::Signal;
    using KelCommon::Core::ISignalHandler<SignalKnockover>::Signal;
};
KEL_TYPE_NAME(IKnockable, "City.Car.IKnockable")

}  // namespace City::Car
