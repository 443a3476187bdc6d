#pragma once

#include <glm/glm.hpp>

#include "core/interfaces/ICamera.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "presentation/camera/CameraState.h"

namespace Core::View {

// The scene's camera: eases toward the framing of the active player's camera state after every
// frame's updates, turning with the target's heading only, and jumps in front of scenery on the
// "Environment" layer that would block the view; scenery so close behind the target that the
// camera would end up inside the target turns see-through instead, where it can
// (ZTransparentable). Signals sent to it go on to the game model.
class ModelCamera final : public engine::Component, public ICamera {
public:
    glm::vec3 focusPoint{0.0f};
    float distance = 10.0f;
    float camSpeed = 1.0f;

    // How fast camSpeed follows the state's speed, per second of game time.
    static constexpr float kSpeedChangeRate = 15.0f;
    // How far in front of an obstacle the camera stops.
    static constexpr float kObstacleMargin = 2.0f;
    // Pulled in nearer than this, the camera would sit in the target itself.
    static constexpr float kClosestPull = 3.5f;
    // Scenery that blocks the view is on this layer.
    static constexpr const char* kOccluderLayer = "Environment";

    const CameraState& State() const override { return _state; }
    void SetState(const CameraState& state) override { _state = state; }
    engine::WeakRef<engine::Camera> Camera() const override { return _camera; }

    void OnSignal(const KelCommon::Core::AnySignal& signal) override;

protected:
    void OnAlive() override;
    void OnAfterFrame() override;

private:
    // The first "Environment" collider behind the focus point, if any is nearer than
    // `maxDistance`.
    bool FindObstacle(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
                      engine::RaycastHit& hit) const;
    // Turns the hit object see-through with what dresses it (the meshes beside it under one
    // parent: a building's walls, roof and windows); false when it cannot fade.
    static bool FadeOccluder(const engine::RaycastHit& hit);

    CameraState _state;
    engine::WeakRef<engine::Camera> _camera;
};

}  // namespace Core::View
