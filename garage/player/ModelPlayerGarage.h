#pragma once

#include <memory>

#include "core/fsm/IFsm.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "presentation/camera/CameraState.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace Garage::Player {

// The character the player walks around the garage with the move stick. Its one state turns the
// body and walks the capsule; walking into a station's volume tells the station's model.
class ModelPlayerGarage final : public engine::Component,
                                public IPlayerGarage,
                                public virtual KelCommon::Core::IModel {
public:
    ModelPlayerGarage();

    // Empty until the first frame; signals before it are dropped.
    std::unique_ptr<KelCommon::Core::IFsm> FSM;
    engine::WeakRef<engine::CharacterController> Cc;
    // Its transform is the visible body that turns to face the way it walks.
    engine::WeakRef<engine::Animator> BodyAnimator;
    // 0 standing, 1 while the stick is pushed; drives the walk animation.
    KelCommon::Core::ObservableData<float> Speed{0.0f};
    Core::View::CameraState cam;
    float walkSpeed = 10.0f;

    const Core::View::CameraState& Camera() const override { return cam; }
    void OnSignal(const KelCommon::Core::AnySignal& signal) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroyed() override;

private:
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace Garage::Player
