#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Trackable.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace Garage::Cars {
class CarStand;
class ModelGarageTarget;
}  // namespace Garage::Cars

namespace app {

// Where the walking bot goes next in the garage, and why. A visit to a garage is a round of
// errands: collect at the cashier, step into every hire and upgrade zone that shows (a station
// buys on entry when the coins are there), then walk to the stand of the car to drive, whose
// panel's "race" takes the game to town. The tutorial's arrow comes before all of that.
class GarageErrands {
public:
    struct Goal {
        glm::vec3 position{0};
        std::string why;
        // The button to tap once there, if the errand ends with one (the stand's "race").
        engine::WeakRef<engine::SceneObject> button;
    };

    std::optional<Goal> Next(engine::World& world, const glm::vec3& player);
    // The player has stood in the current errand's zone: on to the next one.
    void Done();

private:
    void Plan(engine::World& world);
    const Garage::Cars::CarStand* StandToDrive() const;

    engine::WeakRef<engine::SceneObject> _level;  // the garage the round was planned for
    std::vector<engine::WeakRef<engine::SceneObject>> _zones;
    std::vector<engine::WeakRef<Garage::Cars::CarStand>> _stands;  // in the level's order
    engine::WeakRef<Garage::Cars::ModelGarageTarget> _exit;
    std::size_t _next = 0;
};

}  // namespace app
