/*
 * Builds small physics scenes out of scene objects and components, and records the contacts they
 * report. PhysicsScene adds helpers on top of a manually clocked world: an object is created
 * first, then a collider or a rigidbody is attached to it, and the returned references let a test
 * adjust them further. ContactLog is attached to an object in the same way and appends what its
 * callbacks receive, for the test to read once frames have run.
 */
#pragma once

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"

namespace physics_scene_testing {

// Writes down every contact its object hears about.
class ContactLog final : public engine::Component {
public:
    // Addresses in callback order, with repeats kept, so a second entry by the same collider shows
    // up as a second element. The log does not own the colliders.
    std::vector<engine::Collider*> entered;
    std::vector<engine::Collider*> exited;
    std::vector<engine::Collision> collisions;

protected:
    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(&other); }
    void OnTriggerExit(engine::Collider& other) override { exited.push_back(&other); }
    void OnCollision(const engine::Collision& collision) override { collisions.push_back(collision); }
};

// A scene on the manual clock, one physics step per 0.02 s frame.
struct PhysicsScene : scene_testing::ManualWorld {
    engine::ScenePhysics& Physics() { return engine::ScenePhysics::For(world); }

    engine::SceneObject& Object(const std::string& name, const glm::vec3& position,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }
    engine::BoxCollider& Box(engine::SceneObject& object, const glm::vec3& size) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // A wide slab whose top face is y = 0.
    engine::SceneObject& Floor() {
        // The centre lies half the slab's thickness below zero: -0.5 + 1.0 / 2 = 0. Box takes full
        // edge lengths, not half extents.
        engine::SceneObject& floor = Object("Floor", glm::vec3(0.0f, -0.5f, 0.0f));
        Box(floor, glm::vec3(200.0f, 1.0f, 200.0f));
        return floor;
    }
    engine::Rigidbody& DynamicBox(engine::SceneObject& object, const glm::vec3& size, float mass = 1.0f) {
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        Box(object, size);
        return body;
    }
};

}  // namespace physics_scene_testing
