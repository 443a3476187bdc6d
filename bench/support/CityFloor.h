#pragma once

#include <vector>

namespace engine {
class Transform;
class World;
}  // namespace engine
class btDiscreteDynamicsWorld;
class btRaycastVehicle;

namespace bench {

// The library work a town frame cannot do without, called straight on the town's own Bullet world
// with none of our frame around it: for each physics step the game frame took, the raycast
// vehicle's update and one stepSimulation of the step's length; then the manifolds read, as any
// game that reports contacts must; and the ray casts the frame makes, cast directly: the camera's
// look for an obstacle every frame, and each walker's three obstacle rays (each cast while the one
// before missed) as often as the walker looks ahead: every fourth frame, every sixteenth far from
// the eye. The floor a town frame is measured against.
class CityFloor {
public:
    explicit CityFloor(engine::World& world);
    // `frame` counts up from 0 by one a call.

    void Frame(int physicsSteps, float step, long frame);
    int Walkers() const { return static_cast<int>(_walkers.size()); }

private:
    struct WalkerRays {
        const engine::Transform* left;
        const engine::Transform* centre;
        const engine::Transform* right;
        float distance;
        long lastCast;
    };
    bool Cast(const engine::Transform* origin, float length) const;

    engine::World& _world;
    btDiscreteDynamicsWorld& _bullet;
    std::vector<btRaycastVehicle*> _vehicles;
    std::vector<WalkerRays> _walkers;
    const engine::Transform* _camera = nullptr;
    float _cameraReach = 0.0f;
};

}  // namespace bench
