#include "app/autopilot/CityDriver.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kWaypointReached = 7.0f;     // metres from a junction's centre
constexpr float kTargetReached = 2.5f;       // close enough: the point's trigger has it
constexpr float kCruiseSpeed = 15.0f;        // metres per second on a straight street
constexpr float kTurnSpeed = 7.0f;           // before a junction where the way turns
constexpr float kFullLock = 0.7f;            // heading error, radians, that gets full steering
constexpr double kReplanEvery = 4.0;         // seconds: a car knocked off its way finds it again
constexpr double kStuckAfter = 1.2;          // seconds held with the car not moving
constexpr double kBackFor = 1.3;             // seconds of backing off

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2{a.x - b.x, a.z - b.z}); }

}  // namespace

void CityDriver::Plan(const CarPose& car, const glm::vec3& target, const RoadGraph& roads, double now) {
    _route = roads.Route(car.position, target);
    _plannedFor = target;
    _plannedAt = now;
}

glm::vec3 CityDriver::NextWaypoint(const CarPose& car, const glm::vec3& target) {
    while (!_route.empty()) {
        const glm::vec3& next = _route.front();
        const glm::vec3& after = _route.size() > 1 ? _route[1] : target;
        // Reached, or already past it along the street towards the one after.
        if (Flat(car.position, next) < kWaypointReached || Flat(car.position, after) < Flat(next, after)) {
            _route.erase(_route.begin());
            continue;
        }
        return next;
    }
    return target;
}

Stick CityDriver::Drive(const CarPose& car, const std::optional<glm::vec3>& target, const RoadGraph& roads,
                        double now) {
    if (!target) {
        _plannedFor.reset();
        return Stick{0.0f};
    }
    if (!_plannedFor || Flat(*_plannedFor, *target) > 3.0f || now - _plannedAt > kReplanEvery)
        Plan(car, *target, roads, now);

    if (now < _backUntil) return {_backSteer, -1.0f};

    const glm::vec3 waypoint = NextWaypoint(car, *target);
    if (_route.empty() && Flat(car.position, *target) < kTargetReached) return Stick{0.0f};
    const float error = HeadingError(car.forward, car.position, waypoint);

    // Stuck against something: back off, steering the other way, then try again.
    if (std::abs(car.speed) < 0.8f) {
        if (_slowSince < 0) _slowSince = now;
        if (now - _slowSince > kStuckAfter) {
            _slowSince = -1.0;
            _backUntil = now + kBackFor;
            _backSteer = error > 0 ? -1.0f : 1.0f;
            Plan(car, *target, roads, now);
            return {_backSteer, -1.0f};
        }
    } else {
        _slowSince = -1.0;
    }

    // Slow down by letting go (the car rolls to a stop), ahead of a turn or when facing away.
    const float distance = Flat(car.position, waypoint);
    const glm::vec3 after = _route.size() > 1 ? _route[1] : *target;
    const float turnThere = _route.empty() ? 0.0f : std::abs(HeadingError(waypoint - car.position, waypoint, after));
    const bool turningSoon = std::abs(error) > 0.5f || (distance < 16.0f && turnThere > 0.5f);
    const float wanted = turningSoon ? kTurnSpeed : kCruiseSpeed;
    if (car.speed > wanted + 1.0f) return Stick{0.0f};
    return {SteerStick(error, kFullLock), 1.0f};
}

}  // namespace app
