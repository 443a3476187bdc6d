#pragma once

#include <cstdint>

#include "engine/render/Camera.h"
#include "presentation/binders/ZBindAbstract.h"

namespace Core::View {

// Switches the camera between two sets of visible layers.
class ZBindCameraLayerMask final : public KelCommon::Binders::ZBindAbstract<bool, engine::Camera> {
public:
    uint32_t onTrue = 0xFFFFFFFFu;
    uint32_t onFalse = 0xFFFFFFFFu;

protected:
    void SetValue(const bool& value) override {
        if (engine::Camera* camera = TargetComponent()) camera->cullingMask = value ? onTrue : onFalse;
    }
};

}  // namespace Core::View
