/*
 * Sets a traffic member up on its path and answers what its states ask while it moves. The first
 * frame checks the data, places the body and only then creates the state machine, so a null `FSM`
 * marks a member that stays put, and physics steps and car signals pass it by. While walking, each
 * step asks Hold first and TargetDir only when the way is free. TargetDir is more than a query: it
 * advances `curIndex`, which the first placement and the return after a knock-over also set.
 */
#include "city/traffic/ModelNpc.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "city/traffic/NpcPlacement.h"
#include "city/traffic/SNpcWalk.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewpoint.h"
#include "engine/scene/World.h"
#include "presentation/utils/Helpers.h"

namespace City::Traffic {
namespace {

// Obstacle rays are cast on one frame and their answer reused for the next three; far from the
// eye, where a late stop goes unseen, for the next fifteen.
constexpr int64_t kHoldFrames = 4;
constexpr int64_t kFarHoldFrames = 16;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The names entered here are the keys under which the observables are found through Properties().
ModelNpc::ModelNpc() {
    _properties.Add("Speed", Speed);
    _properties.Add("Ragdoll", Ragdoll);
}

glm::vec3 ModelNpc::TargetDir() {
    engine::Rigidbody* body = rb.Get();
    if (!body || path.empty()) return glm::vec3(0.0f);
    const glm::vec3 position = body->Position();
    // An index that does not fit the path, for example after a shorter path was assigned, starts
    // over at the first waypoint.
    if (curIndex < 0 || static_cast<std::size_t>(curIndex) >= path.size()) curIndex = 0;
    // The distance includes height although the returned direction is level, so a waypoint must
    // also be near the body's height to count as reached. With four waypoints, reaching index 3
    // makes it 4, which the next line wraps to 0.
    if (glm::distance(position, path[static_cast<std::size_t>(curIndex)]) < waypointThreshold) ++curIndex;
    if (static_cast<std::size_t>(curIndex) == path.size()) curIndex = 0;
    glm::vec3 direction = path[static_cast<std::size_t>(curIndex)] - position;
    direction.y = 0.0f;
    const float length = glm::length(direction);
    return length > 0.00001f ? direction / length : glm::vec3(0.0f);
}

bool ModelNpc::Hold() {
    const int64_t frame = GetTime().FrameCount();
    const engine::Rigidbody* body = rb.Get();
    const bool far = body && engine::FarFromView(GetWorld().GetViewpoint(), body->Position());
    // After a cast on frame 100, frames 101 to 103 reuse the answer and frame 104 casts again, or
    // frame 116 when far away. Distance is judged on every call, so a member that comes near at
    // frame 110 casts at once. Several physics steps within one frame share one answer.
    if (frame - holdTime < (far ? kFarHoldFrames : kHoldFrames)) return hold;
    holdTime = frame;
    // Each ray is cast only when the one before it missed; the answer is the same.
    hold = CastRay(raycastLeft, distance * 0.5f) || CastRay(raycastCenter, distance) ||
           CastRay(raycastRight, distance * 0.5f);
    return hold;
}

bool ModelNpc::CastRay(const engine::WeakRef<engine::Transform>& origin, float length) const {
    const engine::Transform* from = origin.Get();
    // A missing ray transform counts as a clear way, which is why the set-up only warns about it.
    if (!from) return false;
    engine::RaycastHit hit;
    return engine::ScenePhysics::For(GetWorld())
        .Raycast(from->Position(), from->Forward(), &hit, length, mask);
}

void ModelNpc::Signal(const Car::SignalKnockover& signal) {
    // Before its first frame (or after a failed set-up) a member has no machine and stays put.
    if (FSM) FSM->Signal(signal);
}

void ModelNpc::OnFirstFrame() {
    rb = engine::WeakRef<engine::Rigidbody>::To(GetObject().FindComponent<engine::Rigidbody>());
    // Passing the check guarantees a body to dereference and the two waypoints that the placement
    // asserts.
    if (!CheckSetUp()) return;
    engine::Rigidbody& body = *rb.Get();
    const auto& physics = engine::ScenePhysics::For(GetWorld());
    const PathSpot start = PlaceAtStart(path, KelCommon::Utils::Helpers::Rnd(), [&](const glm::vec3& point) {
        return physics.CheckSphere(point, kPlacementClearance, mask);
    });
    curIndex = start.index;
    // Transform and body are both moved: LookAt needs the transform at its new place, and the body
    // then takes over the resulting rotation.
    GetTransform().SetPosition(start.position);
    body.SetPosition(start.position);
    // Level, so a path that climbs does not tip a member whose tilt is frozen while walking.
    glm::vec3 ahead = path[static_cast<std::size_t>(curIndex)];
    ahead.y = start.position.y;
    GetTransform().LookAt(ahead);
    body.SetRotation(GetTransform().Rotation());
    body.SetCentreOfMass(glm::vec3(0.0f));
    // Created last, so the walking state starts with the body already placed and `curIndex`
    // pointing at the waypoint ahead.
    FSM = std::make_unique<NpcFsm>(*this, std::make_unique<SNpcWalk>(), false);
}

void ModelNpc::OnPhysicsStep() {
    if (FSM) FSM->DoUpdate();
}

bool ModelNpc::CheckSetUp() {
    const std::string where = "ModelNpc on \"" + GetObject().Path() + "\": ";
    // Errors are gathered rather than returned at the first one, so a single run reports
    // everything wrong with the member.
    bool ok = true;
    if (!rb) {
        engine::Log::Error(where + "expected a Rigidbody on the same object; it stays where it is");
        ok = false;
    }
    if (path.size() < 2) {
        engine::Log::Error(where + "expected a path of at least 2 waypoints, found " +
                           std::to_string(path.size()) + "; it stays where it is");
        ok = false;
    }
    // One NaN or infinite coordinate would spread through the distances and directions into the
    // body's position and forces.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsFinite(path[i])) continue;
        engine::Log::Error(where + "waypoint " + std::to_string(i) +
                           " is not a number; it stays where it is");
        ok = false;
    }
    if (!raycastLeft || !raycastCenter || !raycastRight)
        engine::Log::Warning(where + "a ray transform is missing, so it looks ahead with fewer rays");
    return ok;
}

}  // namespace City::Traffic
