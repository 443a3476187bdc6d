#pragma once

#include "core/interfaces/ICamera.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace Tutorial {

// The 3D arrow over the player that shows the way to the current task's object: hovering above
// the player and turned towards it while the object is off screen, spinning above the object and
// pointing down at it once the object is in view. Hidden while there is no target.
class ModelTutorialArrow final : public engine::Component, public ITutorialArrow {
public:
    // How much of the remaining way (and turn) it covers per second; capped at all of it.
    static constexpr float kFollowRate = 20.0f;
    // How high above an object in view it hovers.
    static constexpr float kAboveTarget = 5.0f;
    // The part of the view an object must be inside to count as on screen.
    static constexpr float kViewportMargin = 0.05f;

    // Height of the idle arrow above the player.
    float vOffset = 1.0f;
    // The visible arrow: the first child, shown only while there is a target.
    engine::WeakRef<engine::SceneObject> arrow;

    engine::WeakRef<engine::Transform> Target() const override { return _target; }
    void SetTarget(engine::WeakRef<engine::Transform> target) override { _target = target; }

protected:
    void OnAlive() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

private:
    // True with the target's place in view when the camera sees it well inside the frame.
    bool OnScreen(const engine::Transform& target) const;

    KelCommon::Core::ObservableService<Core::View::ICamera> _camera;
    engine::WeakRef<engine::Transform> _target;
};

}  // namespace Tutorial
