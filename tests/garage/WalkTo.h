#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace garage_tests {

// Walks its character towards `goal` at a steady pace, as the player would with the stick.
class WalkTo final : public engine::Component {
public:
    glm::vec3 goal{0.0f};

protected:
    void OnFrame() override {
        auto* body = GetObject().FindComponent<engine::CharacterController>();
        glm::vec3 to = goal - GetTransform().Position();
        to.y = 0;
        const float distance = std::sqrt(to.x * to.x + to.z * to.z);
        body->SimpleMove(distance < 0.05f ? glm::vec3(0.0f) : to / distance * 4.0f);
    }
};

// A walking player (tagged "Player", on the Player layer) standing at `start`.
inline WalkTo& SpawnWalker(engine::World& world, glm::vec3 start) {
    auto& walker = world.CreateObject("Walker");
    walker.SetTag("Player");
    walker.SetLayer(world.Layers().NameToLayer("Player"));
    walker.GetTransform().SetPosition(start);
    walker.AddComponent<engine::CharacterController>();
    auto& walk = walker.AddComponent<WalkTo>();
    walk.goal = start;
    return walk;
}

}  // namespace garage_tests
