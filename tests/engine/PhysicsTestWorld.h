/*
 * Sets up a bare physics world, without scene objects, and advances it in fixed steps of kStep
 * seconds. The shape helpers fill a descriptor and hand it to the world: StaticBox makes a
 * collider with no body, while AddShape attaches one to a body made by Body. Nothing moves until a
 * test calls Steps or StepFor, so setup can be finished before the first step.
 */
#pragma once

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerTable.h"

namespace physics_testing {

inline constexpr float kStep = 0.02f;
inline constexpr int kEnvironment = 8;

// A real Bullet world with its own layer table ("Environment" on layer 8), stepped by hand.
struct TestWorld {
    // Must stay declared before world: members are initialised in declaration order, and world is
    // constructed from this table.
    engine::LayerTable layers;
    engine::PhysicsWorld world{layers};

    TestWorld() { layers.SetLayerName(kEnvironment, "Environment"); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }
    // Rounds to the nearest step count, because a float quotient may land just below a whole
    // number and truncation would then lose a step. 1.5 s gives 75 steps.
    void StepFor(float seconds) { Steps(static_cast<int>(std::lround(seconds / kStep))); }

    engine::PhysicsCollider& StaticBox(const glm::vec3& centre, const glm::vec3& halfExtents, int layer = 0,
                                       bool trigger = false) {
        engine::ColliderDesc desc;
        desc.shape = engine::BoxShape{halfExtents};
        desc.pose.position = centre;
        desc.layer = layer;
        desc.isTrigger = trigger;
        return *world.CreateCollider(desc);
    }
    engine::PhysicsCollider& TriggerBox(const glm::vec3& centre, const glm::vec3& halfExtents) {
        return StaticBox(centre, halfExtents, 0, true);
    }
    // A wide slab whose top face is y = 0.
    engine::PhysicsCollider& Floor(int layer = 0) {
        return StaticBox(glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(100.0f, 0.5f, 100.0f), layer);
    }

    // The body has no shape until AddShape is called on it. Angular drag is zeroed so that spin is
    // not damped by a default value.
    engine::PhysicsBody& Body(const glm::vec3& position, float mass = 1.0f, bool gravity = true) {
        engine::BodyDesc desc;
        desc.pose.position = position;
        desc.mass = mass;
        desc.useGravity = gravity;
        desc.angularDrag = 0.0f;
        return world.CreateBody(desc);
    }
    // Here local is the shape's offset in the body's own frame, unlike the centre given to
    // StaticBox, which is a world position.
    engine::PhysicsCollider& AddShape(engine::PhysicsBody& body, const engine::ShapeDesc& shape,
                                      const glm::vec3& local = glm::vec3(0.0f), int layer = 0,
                                      bool trigger = false) {
        engine::ColliderDesc desc;
        desc.shape = shape;
        desc.pose.position = local;
        desc.layer = layer;
        desc.isTrigger = trigger;
        return *world.CreateCollider(desc, &body);
    }
    engine::PhysicsBody& DynamicBox(const glm::vec3& position, const glm::vec3& halfExtents,
                                    float mass = 1.0f, bool gravity = true) {
        engine::PhysicsBody& body = Body(position, mass, gravity);
        AddShape(body, engine::BoxShape{halfExtents});
        return body;
    }
    engine::PhysicsBody& DynamicSphere(const glm::vec3& position, float radius, float mass = 1.0f,
                                       bool gravity = true) {
        engine::PhysicsBody& body = Body(position, mass, gravity);
        AddShape(body, engine::SphereShape{radius});
        return body;
    }
};

}  // namespace physics_testing
