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

    _backOff.Stuck(glm::length(body->Velocity()) < 0.5f && now > 1.0, now);
    const bool reversing = _backOff.Backing(now);
    input.SetAxisOverride("Vertical", reversing ? -1.0f : 0.8f);
    input.SetAxisOverride("Horizontal", reversing ? 1.0f : static_cast<float>(0.6 * std::sin(now * 0.7)));
}

}  // namespace app
