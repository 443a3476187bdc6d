#include "presentation/camera/ModelCamera.h"

#include <algorithm>
#include <cmath>

#include "core/registry/ObservableService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "presentation/camera/ZTransparentable.h"

namespace Core::View {

namespace {

// Normalised linear interpolation along the shorter arc, with t not clamped.
glm::quat NlerpUnclamped(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat mixed = from * (1.0f - t) + to * t;
    const float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : from;
}

}  // namespace

void ModelCamera::OnAlive() {
    camSpeed = 1.0f;
    _camera = engine::WeakRef<engine::Camera>::To(GetObject().FindComponent<engine::Camera>());
    KelCommon::Core::ObservableService<ICamera>::Register(this);
}

void ModelCamera::OnSignal(const KelCommon::Core::AnySignal& signal) {
    using Game = KelCommon::Core::ObservableService<KelCommon::Core::IModel>;
    Game::Try([&](KelCommon::Core::IModel& game) {
        // Registered as the game model itself, forwarding would never end.
        if (&game != static_cast<KelCommon::Core::IModel*>(this)) game.OnSignal(signal);
    });
}

void ModelCamera::OnAfterFrame() {
    const engine::Transform* target = _state.target.Get();
    if (!target) return;
    const engine::Time& time = GetTime();

    const float speedStep = kSpeedChangeRate * time.DeltaTime();
    const float speedGap = _state.speed - camSpeed;
    camSpeed = std::abs(speedGap) < speedStep ? _state.speed : camSpeed + std::copysign(speedStep, speedGap);

    const float k = time.UnscaledDeltaTime() * camSpeed;
    const float c = std::clamp(k, 0.0f, 1.0f);

    // The target's heading: pitch and roll dropped by zeroing x and z, as an upright target has.
    glm::quat heading = target->Rotation();
    heading.x = 0.0f;
    heading.z = 0.0f;
    engine::Transform& self = GetTransform();
    self.SetRotation(NlerpUnclamped(self.Rotation(), heading * _state.rotationOffset, k));

    focusPoint += (target->Position() + _state.positionOffset - focusPoint) * c;
    distance += (_state.distance - distance) * c;

    const glm::vec3 forward = self.Forward();
    engine::RaycastHit hit;
    // An obstacle closer than the margin would put the camera ahead of the focus point, looking
    // away from the target; it stops at the focus point instead.
    if (FindObstacle(focusPoint, -forward, _state.distance, hit)) {
        const float pulled = std::max(hit.distance - kObstacleMargin, 0.0f);
        if (pulled >= kClosestPull || !FadeOccluder(hit)) distance = pulled;
    }

    self.SetPosition(focusPoint - forward * distance);
    GetWorld().SetViewpoint({self.Position(), forward});
}

bool ModelCamera::FindObstacle(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
                               engine::RaycastHit& hit) const {
    const engine::ScenePhysics* physics = GetWorld().GetSystem<engine::ScenePhysics>();
    const int layer = GetWorld().Layers().NameToLayer(kOccluderLayer);
    if (!physics || layer < 0 || maxDistance <= 0.0f) return false;
    return physics->Raycast(from, direction, &hit, maxDistance, engine::LayerMask(1u) << layer);
}

// Called every frame the obstacle stays: each call holds the fade at its most see-through.
bool ModelCamera::FadeOccluder(const engine::RaycastHit& hit) {
    if (!hit.collider) return false;
    engine::SceneObject& object = hit.collider->GetObject();
    if (!object.FindComponent<ZTransparentable>()) return false;
    const engine::SceneObject& dressed = object.Parent() ? *object.Parent() : object;
    for (ZTransparentable* part : dressed.FindComponentsInChildren<ZTransparentable>(false))
        part->SetTransparent();
    return true;
}

}  // namespace Core::View
