/*
 * Turns the bound speed into a spin of the object's transform. SetValue only stores the latest
 * speed; the turn is made after each frame, so the wheel goes on spinning while the value stays
 * the same.
 */
#include "city/traffic/ZWheelRotator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace City::Traffic {

void ZWheelRotator::OnFirstFrame() {
    ZBindAbstract::OnFirstFrame();
    const float length = glm::length(axis);
    if (!(length > 0.0f) || !std::isfinite(length))
        engine::Log::Error("ZWheelRotator on \"" + GetObject().Path() +
                           "\": expected a non-zero axis; the wheel stays still");
}

void ZWheelRotator::OnAfterFrame() {
    const float length = glm::length(axis);
    // A zero or broken axis names no turn.
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    // Scaled by frame time, so the rate holds at any frame rate: speed 2, multiplier 1 and a 0.016
    // s frame give 32 degrees.
    const float degrees = _speed * GetTime().DeltaTime() * multiplier * 1000.0f;
    if (degrees == 0.0f || !std::isfinite(degrees)) return;
    // angleAxis needs a unit axis, hence the division by its length.
    GetTransform().RotateLocal(glm::angleAxis(glm::radians(degrees), axis / length));
}

}  // namespace City::Traffic
