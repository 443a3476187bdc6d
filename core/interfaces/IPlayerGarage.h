#pragma once

#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"

namespace Core::View {
struct CameraState;
}

namespace Garage {

// The walking player in the garage.
class IPlayerGarage : public virtual KelCommon::Core::IModel {
public:
    virtual const Core::View::CameraState& Camera() const = 0;
};
KEL_TYPE_NAME(IPlayerGarage, "Garage.IPlayerGarage")

}  // namespace Garage
