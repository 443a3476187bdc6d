/*
 * Turns its object a little each frame towards the compass target, such as the drop point of a
 * ride, and keeps its last rotation without one.
 */
#include "city/ridecount/ZTargetPointer.h"

#include <glm/geometric.hpp>

#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace City::Compass {

void ZTargetPointer::OnAfterFrame() {
    ICompass* compass = _compass.Instance();
    engine::Transform* target = compass ? compass->Target().Get() : nullptr;
    if (!target) return;
    engine::Transform& self = GetTransform();
    glm::vec3 toTarget = target->Position() - self.Position();
    toTarget.y = 0.0f;
    if (glm::dot(toTarget, toTarget) <= 1e-12f) return;  // straight above or below: no heading
    const glm::quat facing = engine::LookRotation(toTarget);
    // The product is the share of the remaining turn made this frame, so the turn slows as it
    // nears the heading.
    self.SetRotation(engine::Nlerp(self.Rotation(), facing, GetTime().DeltaTime() * kTurnRate));
}

}  // namespace City::Compass
