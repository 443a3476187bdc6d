#include "bench/support/CityDrive.h"

#include <algorithm>
#include <cmath>

#include "core/interfaces/IPlayerCity.h"
#include "core/registry/ObservableService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace bench {
namespace {

constexpr float kStuckSpeed = 0.5f;
// Close enough to a junction's centre to turn for the next.
constexpr float kAtJunction = 8.0f;
// A turn this sharp (radians off the heading) is taken at no more than kCornerSpeed (m/s).
constexpr float kSharpTurn = 0.4f;
constexpr float kCornerSpeed = 7.0f;
// The junctions round the depot's block in level 1's town, in driving order from the spawn.
constexpr glm::vec2 kLap[4] = {{23.0f, -23.0f}, {23.0f, 23.0f}, {-23.0f, 23.0f}, {-23.0f, -23.0f}};

const engine::Transform* Car() {
    auto* car = KelCommon::Core::ObservableService<City::Car::IPlayerCity>::Instance();
    return car ? car->Transform().Get() : nullptr;
}

float CarSpeed() {
    const engine::Transform* car = Car();
    const auto* body = car ? car->GetObject().FindComponent<engine::Rigidbody>() : nullptr;
    return body ? glm::length(body->Velocity()) : 0.0f;
}

}  // namespace

void CityDrive::Steer() {
    const double now = static_cast<double>(_frames) * kFrame;
    const float steer = SteerToJunction();
    _backOff.Stuck(CarSpeed() < kStuckSpeed && !_backOff.Backing(now), now);
    if (_backOff.Backing(now)) {
        HoldStick(_game.Input(), -steer, -1.0f);
    } else {
        // Into a corner too fast: back on the pedal (the car's only brake) and keep turning.
        const bool brake = std::abs(_off) > kSharpTurn && CarSpeed() > kCornerSpeed;
        HoldStick(_game.Input(), steer, brake ? -1.0f : 1.0f);
    }
    ++_frames;
}

void CityDrive::Frame() {
    Steer();
    _game.Frame();
}

// The stick's x for the turn towards the next junction: the car steers by its cube.
float CityDrive::SteerToJunction() {
    const engine::Transform* car = Car();
    if (!car) return 0.0f;
    const glm::vec3 at = car->Position();
    glm::vec2 to = kLap[_junctionsPassed % 4] - glm::vec2(at.x, at.z);
    if (glm::length(to) < kAtJunction) {
        ++_junctionsPassed;
        to = kLap[_junctionsPassed % 4] - glm::vec2(at.x, at.z);
    }
    const glm::vec3 forward = car->Forward();
    // Positive steer turns +z towards +x.
    _off = std::atan2(forward.z * to.x - forward.x * to.y, forward.x * to.x + forward.z * to.y);
    return std::cbrt(std::clamp(_off * 1.5f, -1.0f, 1.0f));
}

}  // namespace bench
