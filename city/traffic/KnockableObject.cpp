/*
 * Handles a ram on a street prop: the first signal charges the rating and the car, makes the prop
 * a dynamic body thrown from the car's position, and starts a delayed task that destroys it.
 * `used` latches after that, so later signals return at once.
 */
#include "city/traffic/KnockableObject.h"

#include <glm/geometric.hpp>

#include "city/traffic/KnockoverContact.h"
#include "core/tasks/EZ.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "presentation/utils/ComponentHelpers.h"

namespace City::Traffic {
namespace {

constexpr float kPropMass = 10.0f;
constexpr float kBlastRadius = 10.0f;

}  // namespace

void KnockableObject::Signal(const Car::SignalKnockover& signal) {
    if (used) return;
    _rating.Try([this](Core::Rating::IRating& rating) { rating.Update(-collisionPenalty); });
    const engine::Rigidbody* car = CarBody(signal);
    // Without a car body the speed counts as zero and so does the throw; a car at speed 12 with a
    // multiplier of 1.5 gives a strength of 18.
    const glm::vec3 carVelocity = car ? car->Velocity() : glm::vec3(0.0f);
    DamageCar(signal, collisionDamage);

    // A prop that stood as plain scenery becomes a body now.
    auto& body = KelCommon::Utils::Helpers::GetOrAddComponent<engine::Rigidbody>(GetObject());
    body.SetMass(kPropMass);
    body.SetKinematic(false);
    body.SetUseGravity(true);
    const float strength = glm::length(carVelocity) * forceMultiplier;
    body.AddExplosionForce(strength, CarPosition(signal), kBlastRadius, strength * 0.5f,
                           engine::ForceMode::VelocityChange);

    used = true;
    // The task keeps a weak reference, as something else may destroy the prop during the delay.
    auto object = engine::WeakRef<engine::SceneObject>::To(&GetObject());
    KelCommon::Core::EZ::Spawn(GetObject())->Delay(unloadDelay)->Call([object] {
        if (engine::SceneObject* prop = object.Get()) prop->Destroy();
    });
}

}  // namespace City::Traffic
