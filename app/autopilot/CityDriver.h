#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/autopilot/BackOff.h"
#include "app/autopilot/RoadGraph.h"
#include "app/autopilot/Steering.h"

namespace app {

// Where the car is and how it moves, read from the scene each frame.
struct CarPose {
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    float speed = 0;  // along its own forward axis; negative when backing
};

// Drives the taxi to a point by street, as a player with a stick would: steer towards the next
// junction, let go of the stick to slow down before a sharp turn, back off whatever it is stuck
// on. The stick's y decides forward or back; the car always drives while the stick is held.
// Every wait ends: a ring that does not take the car at the kerb is driven into, and one that
// does not take it there either is started over from the street.
class CityDriver {
public:
    // `enter`: drive into the target (a zone) rather than pull up beside it (a customer's ring).
    Stick Drive(const CarPose& car, const std::optional<glm::vec3>& target, bool enter,
                const RoadGraph& roads, double now);

private:
    void Plan(const CarPose& car, const glm::vec3& target, const RoadGraph& roads, double now);
    glm::vec3 NextWaypoint(const CarPose& car, const glm::vec3& target);
    static bool OnStreetPast(const glm::vec3& car, const glm::vec3& junction, const glm::vec3& after);

    std::vector<glm::vec3> _route;
    glm::vec3 _stop{0};  // where the car pulls up for the target
    bool _pastStop = false;
    std::optional<glm::vec3> _plannedFor;
    double _plannedAt = -1e9;
    BackOff _backOff{1.2, 1.3};  // after 1.2 s held with the car not moving, 1.3 s backing off
    float _backSteer = 0;
    double _waitingSince = -1.0;  // at the stop (or in the target) since, for this target
    bool _intoTarget = false;     // given up waiting at the kerb: making for the target itself
};

}  // namespace app
