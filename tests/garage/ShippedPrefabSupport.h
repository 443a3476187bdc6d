#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"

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

// The text of the label at `path` under `root`; a failure and "" when there is none.
inline std::string LabelText(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* object = root.FindChild(path);
    engine::Label* text = object ? object->FindComponent<engine::Label>() : nullptr;
    if (!text) ADD_FAILURE() << "no label at " << path;
    return text ? text->text : std::string();
}

}  // namespace garage_tests
