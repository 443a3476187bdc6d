#pragma once

#include "core/interfaces/ICamera.h"
#include "core/registry/ObservableService.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "presentation/camera/CameraState.h"

namespace test_support {

// Stands in for the game camera: keeps the state it is handed and counts the hand-overs. Alive on
// an object it registers itself and answers with the engine camera of that object, if any.
class StandInCamera final : public engine::Component, public Core::View::ICamera {
public:
    const Core::View::CameraState& State() const override { return state; }
    void SetState(const Core::View::CameraState& next) override {
        state = next;
        ++changes;
    }
    engine::WeakRef<engine::Camera> Camera() const override { return camera; }

    Core::View::CameraState state;
    int changes = 0;
    engine::WeakRef<engine::Camera> camera;

protected:
    void OnAlive() override {
        camera = engine::WeakRef<engine::Camera>::To(GetObject().FindComponent<engine::Camera>());
        KelCommon::Core::ObservableService<Core::View::ICamera>::Register(this);
    }
};

}  // namespace test_support
