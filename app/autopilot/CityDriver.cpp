#include "app/autopilot/CityDriver.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kWaypointReached = 5.0f;  // metres from a junction's centre
constexpr float kLaneOffset = 4.8f;       // the kerbside lane, from the street's centre line
constexpr float kOffRoad = 5.5f;          // farther than this from a centre line is off the road
constexpr float kStopReached = 3.0f;      // at the kerbside stop: on to the target itself
constexpr float kTargetReached = 1.5f;    // close enough: the target's trigger has the car
constexpr float kCruiseSpeed = 12.0f;     // metres per second on a straight street
constexpr float kTurnSpeed = 4.5f;        // before a junction where the way turns
constexpr float kFullLock = 0.7f;         // heading error, radians, that gets full steering
constexpr double kReplanEvery = 4.0;      // seconds: a car knocked off its way finds it again
constexpr double kWaitAtStop = 2.5;       // seconds at the kerb before driving into the ring
constexpr double kWaitInTarget = 4.0;     // seconds in the ring before starting over

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2{a.x - b.x, a.z - b.z});
}

// Points stand on the pavement: pull up beside one in the lane by the kerb instead of
// cutting across the pavement to it.
glm::vec3 KerbsideStop(const glm::vec3& target, const RoadGraph& roads) {
    const glm::vec3 street = roads.NearestStreetPoint(target);
    const glm::vec3 across = target - street;
    const float distance = glm::length(glm::vec2{across.x, across.z});
    if (distance <= kLaneOffset) return target;
    return street + across * (kLaneOffset / distance);
}

}  // namespace

bool CityDriver::OnStreetPast(const glm::vec3& car, const glm::vec3& junction, const glm::vec3& after) {
    const glm::vec2 along{after.x - junction.x, after.z - junction.z};
    const float length = glm::length(along);
    if (length < 1e-3f) return false;
    const glm::vec2 direction = along / length;
    const glm::vec2 offset{car.x - junction.x, car.z - junction.z};
    const float ahead = glm::dot(offset, direction);
    const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
    return ahead > 0.0f && ahead < length && aside < kOffRoad;
}

void CityDriver::Plan(const CarPose& car, const glm::vec3& target, const RoadGraph& roads, double now) {
    const bool sameTarget = _plannedFor && Flat(*_plannedFor, target) <= 3.0f;
    if (!sameTarget) {
        _waitingSince = -1.0;
        _intoTarget = false;
    }
    _stop = KerbsideStop(target, roads);
    _pastStop = _intoTarget;
    _route.clear();
    _plannedFor = target;
    _plannedAt = now;
    // Already making for the ring itself, right there: no street route to start again.
    if (_intoTarget) return;
    // Up on a pavement (after entering a zone, or knocked there): back onto the street first.
    const glm::vec3 street = roads.NearestStreetPoint(car.position);
    if (Flat(street, car.position) > kOffRoad) _route.push_back(street);
    for (const glm::vec3& junction : roads.Route(car.position, _stop)) _route.push_back(junction);
}

glm::vec3 CityDriver::NextWaypoint(const CarPose& car, const glm::vec3& target) {
    while (!_route.empty()) {
        const glm::vec3& next = _route.front();
        const glm::vec3& after = _route.size() > 1 ? _route[1] : target;
        // Reached, or already past it and on the street towards the one after (never a corner
        // cut across a block).
        if (Flat(car.position, next) < kWaypointReached || OnStreetPast(car.position, next, after)) {
            _route.erase(_route.begin());
            continue;
        }
        return next;
    }
    return target;
}

Stick CityDriver::Drive(const CarPose& car, const std::optional<glm::vec3>& target, bool enter,
                        const RoadGraph& roads, double now) {
    if (!target) {
        _plannedFor.reset();
        return Stick{0.0f};
    }
    if (!_plannedFor || Flat(*_plannedFor, *target) > 3.0f || now - _plannedAt > kReplanEvery)
        Plan(car, *target, roads, now);

    if (_backOff.Backing(now)) return {_backSteer, -1.0f};

    glm::vec3 waypoint = NextWaypoint(car, _stop);
    if (_route.empty() && (_pastStop || Flat(car.position, _stop) < kStopReached)) {
        // A customer's ring reaches into the kerbside lane: wait there. A zone to enter (the
        // depot's), or a ring that has not taken the car after a while at the kerb, is driven
        // into from the kerb, slowly. No wait lasts: in the target and still not taken, start
        // over from the street.
        if (_waitingSince < 0) _waitingSince = now;
        if (!enter && !_intoTarget && now - _waitingSince < kWaitAtStop) return Stick{0.0f};
        _intoTarget = !enter || _intoTarget;
        _pastStop = true;
        waypoint = *target;
        if (Flat(car.position, *target) < kTargetReached) {
            if (now - _waitingSince > kWaitAtStop + kWaitInTarget) {
                _waitingSince = -1.0;
                _intoTarget = false;
                _backOff.Start(now);
                _backSteer = 0.0f;
                Plan(car, *target, roads, now);
                return {_backSteer, -1.0f};
            }
            return Stick{0.0f};
        }
    } else if (!_intoTarget) {
        _waitingSince = -1.0;
    }
    const float error = HeadingError(car.forward, car.position, waypoint);

    // Stuck against something: back off, steering the other way, then try again.
    if (_backOff.Stuck(std::abs(car.speed) < 0.8f, now)) {
        _backSteer = error > 0 ? -1.0f : 1.0f;
        Plan(car, *target, roads, now);
        return {_backSteer, -1.0f};
    }

    // Slow down by letting go (the car rolls to a stop), ahead of a turn or when facing away.
    const float distance = Flat(car.position, waypoint);
    const glm::vec3 after = _route.size() > 1 ? _route[1] : _stop;
    const float turnThere =
        _route.empty() ? 0.0f : std::abs(HeadingError(waypoint - car.position, waypoint, after));
    const bool turningSoon = _pastStop || std::abs(error) > 0.5f || (distance < 22.0f && turnThere > 0.5f);
    const float wanted = turningSoon ? kTurnSpeed : kCruiseSpeed;
    if (car.speed > wanted + 1.0f) return Stick{0.0f};
    return {SteerStick(error, kFullLock), 1.0f};
}

}  // namespace app
