#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "city/traffic/RegisterTraffic.h"
#include "core/interfaces/IKnockable.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IRating.h"
#include "core/registry/ObservableService.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/LayerData.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "presentation/PresentationWorld.h"
#include "presentation/camera/CameraState.h"
#include "presentation/utils/Helpers.h"
#include "support/StandInCityPlayer.h"

namespace city_tests {

// The rating, counting what the traffic takes off it.
class CountingRating final : public Core::Rating::IRating {
public:
    KelCommon::Core::ObservableData<int32_t> Rating() const override { return rating; }
    KelCommon::Core::ObservableData<float> Progress() const override { return progress; }
    KelCommon::Core::ObservableData<bool> LevelComplete() const override { return complete; }
    void Init(const Core::LevelLoader::LevelEntry&) override {}
    void Update(int32_t delta) override {
        rating.SetValue(rating.Value() + delta);
        ++updates;
    }

    KelCommon::Core::ObservableData<int32_t> rating{0};
    KelCommon::Core::ObservableData<float> progress{0.0f};
    KelCommon::Core::ObservableData<bool> complete{false};
    int updates = 0;
};

// A stand-in for the taxi: a rigid body that, like the real car, sends a SignalKnockover to
// whatever knockable it runs into, and keeps count of the damage it takes.
class RammingCar final : public test_support::StandInCityPlayer {
public:
    // The signal the car builds for a contact with `contact`.
    City::Car::SignalKnockover Knock(const engine::ContactPoint& contact) {
        return {this, GetObject().FindComponent<engine::Rigidbody>(), contact};
    }

protected:
    void OnCollision(const engine::Collision& collision) override {
        engine::SceneObject* other = collision.Object();
        auto* knockable = other ? other->FindComponentInParents<City::Car::IKnockable>() : nullptr;
        if (knockable) knockable->Signal(Knock(collision.contacts.front()));
    }
};

// A world with the game's layers, the traffic components registered, a flat floor, the rating
// and a stand-in car (parked far off until a test drives it).
class TrafficWorld : public presentation_testing::PresentationWorld {
public:
    TrafficWorld() {
        City::RegisterTrafficComponents(world.Factory());
        world.Factory().Register<RammingCar>("RammingCar");
        EXPECT_TRUE(engine::LoadLayerTable(world.Resources(), "layers", world.Layers()));
        KelCommon::Utils::Helpers::Rnd().Seed(7);
        KelCommon::Core::ObservableService<Core::Rating::IRating>::Register(&rating);
        Spawn(R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]},
                  "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})",
              "floor");
        car = Spawn(R"({"name": "Car", "layer": "Vehicle", "transform": {"position": [0, 0.8, -80]},
                         "components": [{"type": "Rigidbody", "mass": 1000},
                                        {"type": "BoxCollider", "size": [2, 1.2, 4]},
                                        {"type": "RammingCar"}]})",
                    "car")
                  .FindComponent<RammingCar>();
        carBody = car->GetObject().FindComponent<engine::Rigidbody>();
    }
    ~TrafficWorld() { KelCommon::Core::ObservableService<Core::Rating::IRating>::Release(&rating); }

    // Steps whole physics steps: one 0.02 s frame each.
    void Steps(int count) { Frames(count, 0.02); }

    // Drives the stand-in car into `member` from its left at `speed`, starting 5 m off, and
    // returns the highest the member's body rose in `steps` steps.
    float RamFromTheSide(const engine::Rigidbody& member, float speed, int steps) {
        const glm::vec3 at = member.Position();
        const glm::vec3 ahead = member.Rotation() * engine::kWorldForward;
        const glm::vec3 side = glm::normalize(glm::cross(engine::kWorldUp, ahead));
        carBody->SetPosition(at - side * 5.0f + glm::vec3(0.0f, 0.6f, 0.0f));
        carBody->SetRotation(engine::LookRotation(side));
        carBody->SetVelocity(side * speed);
        float highest = 0.0f;
        for (int step = 0; step < steps; ++step) {
            Steps(1);
            highest = std::max(highest, member.Position().y);
        }
        return highest;
    }

    // A walker built as the game's are: an upright capsule on the pedestrian layer with three
    // rays looking ahead at hip height. `fields` adds ModelNpc fields ("\"path\": [...]").
    engine::SceneObject& SpawnWalker(const std::string& fields, std::string name = "walker") {
        return Spawn(R"({"name": "Walker", "layer": "Pedestrian",
            "components": [
              {"type": "Rigidbody", "mass": 60},
              {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "centre": [0, 0.9, 0]},
              {"type": "ModelNpc", "walkSpeed": 2500, "raycastLeft": "Left", "raycastCenter": "Centre",
               "raycastRight": "Right", "mask": ["Environment", "Vehicle", "Pedestrian", "Prop"],
               "distance": 3, )" +
                         fields + R"(}],
            "children": [
              {"name": "Left", "transform": {"position": [-0.2, 0.9, 0.35], "rotation": [0, -25, 0]}},
              {"name": "Centre", "transform": {"position": [0, 0.9, 0.35]}},
              {"name": "Right", "transform": {"position": [0.2, 0.9, 0.35], "rotation": [0, 25, 0]}}]})",
                     name + std::to_string(++_spawned));
    }

    // A static block on the environment layer, as the city's walls are.
    engine::SceneObject& SpawnWall(const glm::vec3& position, const glm::vec3& size,
                                   std::string name = "wall") {
        auto json = [](const glm::vec3& v) {
            return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
        };
        return Spawn(R"({"name": "Wall", "layer": "Environment", "transform": {"position": )" +
                         json(position) + R"(}, "components": [{"type": "BoxCollider", "size": )" +
                         json(size) + "}]}",
                     name + std::to_string(++_spawned));
    }

    CountingRating rating;
    RammingCar* car = nullptr;
    engine::Rigidbody* carBody = nullptr;

private:
    int _spawned = 0;
};

}  // namespace city_tests
