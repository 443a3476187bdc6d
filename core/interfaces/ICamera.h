#pragma once

#include "core/EngineTypes.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace Core::View {

// What the camera follows and how; the camera defines it.
struct CameraState;

// The game camera: it frames whatever state the active play state hands it.
class ICamera : public virtual KelCommon::Core::IModel {
public:
    virtual const CameraState& State() const = 0;
    virtual void SetState(const CameraState& state) = 0;
    virtual engine::WeakRef<engine::Camera> Camera() const = 0;
};
KEL_TYPE_NAME(ICamera, "Core.View.ICamera")

}  // namespace Core::View
