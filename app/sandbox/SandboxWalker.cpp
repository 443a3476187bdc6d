/*
 * Drives a character controller forward and uses its resulting velocity to detect a wall.
 */
#include "app/sandbox/SandboxWalker.h"

#include <glm/glm.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace app {

void SandboxWalker::OnPhysicsStep() {
    auto* controller = GetObject().FindComponent<engine::CharacterController>();
    if (!controller) return;
    glm::vec3 forward = GetTransform().Forward();
    forward.y = 0.0f;
    controller->SimpleMove(forward * speed);

    glm::vec3 velocity = controller->Velocity();
    velocity.y = 0.0f;
    // Progress is measured along the heading: at speed 2, less than 0.5 m/s counts as blocked.
    bool blocked = glm::dot(velocity, forward) < 0.25f * speed;
    // One unblocked step clears the timer, so only an unbroken 0.3 s of blocking causes a turn.
    _blockedFor = blocked ? _blockedFor + GetTime().DeltaTime() : 0.0f;
    if (_blockedFor > 0.3f) {
        GetTransform().RotateLocal(engine::EulerDegrees({0.0f, 90.0f, 0.0f}));
        _blockedFor = 0.0f;
    }
}

}  // namespace app
