#pragma once

#include <glm/vec3.hpp>

#include "core/signals/SignalVisit.h"

namespace engine {
class Rigidbody;
}

namespace City::Traffic {

// What a knocked-over object reads from the car's SignalKnockover, in one place.

// The car's rigid body; null when the signal carries none.
engine::Rigidbody* CarBody(const Car::SignalKnockover& signal);
// Where the car is: its body's position, else its transform's, else the contact point.
glm::vec3 CarPosition(const Car::SignalKnockover& signal);
// The contact normal, pointing away from what was hit towards the car.
glm::vec3 ContactNormal(const Car::SignalKnockover& signal);
// Takes `amount` of the car's health; nothing when the signal carries no car.
void DamageCar(const Car::SignalKnockover& signal, float amount);

}  // namespace City::Traffic
