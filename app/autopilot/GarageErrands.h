#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace app {

// Where the walking bot goes next in the garage, and why: the station worth a visit now, or
// the stand of the car to drive. Each visit walks into the station's trigger and back out.
class GarageErrands {
public:
    struct Goal {
        glm::vec3 position{0};
        const char* why = "";
    };
    std::optional<Goal> Next(engine::World& world, const glm::vec3& player, double now);
};

}  // namespace app
