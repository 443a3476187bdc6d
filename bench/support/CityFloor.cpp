/*
 * Replays a town frame's physics directly on Bullet objects. The constructor gathers the raycast
 * vehicles, the walkers' ray origins and the camera once, as raw pointers, so the town must be
 * populated before this is built and those objects must outlive it. Frame then does the stepping
 * and the casts, and a cast's result decides only whether the walker's next ray is made.
 */
#include "bench/support/CityFloor.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "city/traffic/ModelNpc.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsVehicle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Viewpoint.h"
#include "engine/scene/World.h"
#include "presentation/camera/ModelCamera.h"

namespace bench {
namespace {

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

template <typename T>
std::vector<T*> FindAll(engine::World& world) {
    std::vector<T*> found;
    for (const auto& root : world.Roots())
        for (T* component : root->FindComponentsInChildren<T>(false)) found.push_back(component);
    return found;
}

}  // namespace

CityFloor::CityFloor(engine::World& world)
    : _world(world), _bullet(engine::ScenePhysics::For(world).GetPhysicsWorld().Bullet()) {
    for (engine::WheelCollider* wheel : FindAll<engine::WheelCollider>(world)) {
        // A collider without a physics wheel has no body to ask for a vehicle.
        if (!wheel->Wheel()) continue;
        engine::PhysicsVehicle* vehicle = wheel->Wheel()->Body().Vehicle();
        btRaycastVehicle* bullet = vehicle ? &vehicle->Bullet() : nullptr;
        // Wheels of one car lead to the same vehicle, so four wheels add one entry and the vehicle
        // is updated once a step, not four times.
        if (bullet && std::find(_vehicles.begin(), _vehicles.end(), bullet) == _vehicles.end())
            _vehicles.push_back(bullet);
    }
    // A last cast at -1000 makes each walker due at frame 0: 0 - (-1000) = 1000, above both waits
    // in Frame.
    for (City::Traffic::ModelNpc* npc : FindAll<City::Traffic::ModelNpc>(world))
        _walkers.push_back({npc->raycastLeft.Get(), npc->raycastCenter.Get(), npc->raycastRight.Get(),
                            npc->distance, -1000});
    for (Core::View::ModelCamera* camera : FindAll<Core::View::ModelCamera>(world)) {
        _camera = &camera->GetTransform();
        _cameraReach = camera->distance;
    }
}

bool CityFloor::Cast(const engine::Transform* origin, float length) const {
    // A missing origin counts as a miss, so Frame goes on to the walker's next ray.
    if (!origin) return false;
    const btVector3 from = ToBullet(origin->Position());
    const btVector3 to = ToBullet(origin->Position() + origin->Forward() * length);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    _bullet.rayTest(from, to, callback);
    return callback.hasHit();
}

void CityFloor::Frame(int physicsSteps, float step, long frame) {
    for (int i = 0; i < physicsSteps; ++i) {
        // The update applies suspension and tyre impulses to the chassis, which the step below
        // then integrates.
        for (btRaycastVehicle* vehicle : _vehicles) vehicle->updateVehicle(step);
        // With zero substeps allowed, Bullet advances once by exactly `step`, carrying no
        // remainder into the next call.
        _bullet.stepSimulation(step, 0, step);
        btDispatcher& dispatcher = *_bullet.getDispatcher();
        int contacts = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            contacts += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
        benchmark::DoNotOptimize(contacts);
    }
    // The negative length casts backwards from the camera.
    if (_camera) Cast(_camera, -_cameraReach);
    for (WalkerRays& walker : _walkers) {
        const bool far =
            walker.centre && engine::FarFromView(_world.GetViewpoint(), walker.centre->Position());
        // A walker that cast at frame 32 casts again at 36 when near, at 48 when far.
        if (frame - walker.lastCast < (far ? 16 : 4)) continue;
        walker.lastCast = frame;
        if (Cast(walker.left, walker.distance * 0.5f)) continue;
        if (Cast(walker.centre, walker.distance)) continue;
        Cast(walker.right, walker.distance * 0.5f);
    }
}

}  // namespace bench
