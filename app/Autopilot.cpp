#include "app/Autopilot.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace app {

void SandboxAutopilot::BeforeFrame(engine::World& world, engine::Input& input) {
    const double now = world.GetTime().RealTimeSinceStartup();
    // Found once and held weakly: a search of the whole scene every frame is not worth it.
    if (!_car) {
        const engine::SceneObject* car = world.FindByName("Car");
        _car =
            engine::WeakRef<engine::Rigidbody>::To(car ? car->FindComponent<engine::Rigidbody>() : nullptr);
    }
    const engine::Rigidbody* body = _car.Get();
    if (!body) return;

    float speed = glm::length(body->Velocity());
    if (speed < 0.5f && now > 1.0) {
        if (_stuckSince < 0) _stuckSince = now;
        if (now - _stuckSince > 1.0) {
            _reverseUntil = now + 1.5;
            _stuckSince = -1.0;
        }
    } else {
        _stuckSince = -1.0;
    }
    bool reversing = now < _reverseUntil;
    input.SetAxisOverride("Vertical", reversing ? -1.0f : 0.8f);
    input.SetAxisOverride("Horizontal", reversing ? 1.0f : static_cast<float>(0.6 * std::sin(now * 0.7)));
}

}  // namespace app
