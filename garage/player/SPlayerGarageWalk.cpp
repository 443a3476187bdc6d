/*
 * Turns stick signals into walking. Signal stores the latest stick state, and Update moves the
 * player from it on each call, so a held stick keeps walking without new signals.
 */
#include "garage/player/SPlayerGarageWalk.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "garage/player/ModelPlayerGarage.h"

namespace Garage::Player {

namespace {

// A stick value that is not a number counts as no push rather than a walk in no direction.
bool Pushed(const glm::vec2& value) {
    const float length = glm::length(value);
    // A push of (0.03, 0.04) has length 0.05 and counts; (0.003, 0.004) has 0.005 and does not.
    return std::isfinite(length) && length >= SPlayerGarageWalk::kDeadZone;
}

}  // namespace

void SPlayerGarageWalk::Enter() {
    Context().Speed.SetValue(0.0f);
}

void SPlayerGarageWalk::Signal(const KelCommon::Controls::JoystickState& signal) {
    Context().Speed.SetValue(Pushed(signal.value) ? 1.0f : 0.0f);
    _state = signal;
}

void SPlayerGarageWalk::Update() {
    if (_state.action == KelCommon::Controls::JoystickEvent::Release) return;
    // Also keeps a zero vector away from the normalize below.
    if (!Pushed(_state.value)) return;
    const glm::vec3 direction(_state.value.x, 0.0f, _state.value.y);
    ModelPlayerGarage& player = Context();
    if (engine::Animator* body = player.BodyAnimator.Get()) body->GetTransform().SetForward(direction);
    // Normalizing drops the push's strength, so half a push walks as fast as a full one.
    if (engine::CharacterController* cc = player.Cc.Get())
        cc->SimpleMove(glm::normalize(direction) * player.walkSpeed);
}

}  // namespace Garage::Player
