#pragma once

#include "core/text/TypeNames.h"
#include "engine/physics/Collision.h"

namespace engine {
class Rigidbody;
}

namespace City::Car {

// Sent by a player (the car, the walker) to the model on a trigger volume it touches.
struct SignalVisit {};
KEL_TYPE_NAME(SignalVisit, "City.Car.SignalVisit")

class IPlayerCity;

// Sent by the car, on every collision, to the knockable object it hit. Handed over within the
// collision callback: the pointers are not kept past it.
struct SignalKnockover {
    IPlayerCity* car = nullptr;       // the car that hit
    engine::Rigidbody* rb = nullptr;  // the car's rigid body
    engine::ContactPoint point;       // the first contact, seen from the car
};
KEL_TYPE_NAME(SignalKnockover, "City.Car.SignalKnockover")

}  // namespace City::Car
