#pragma once

#include "core/text/TypeNames.h"

namespace City::Car {

// Sent by a player (the car, the walker) to the model on a trigger volume it touches.
struct SignalVisit {};
KEL_TYPE_NAME(SignalVisit, "City.Car.SignalVisit")

// Sent by the car to what it knocks over; the city defines it (it carries a contact record).
struct SignalKnockover;

}  // namespace City::Car
