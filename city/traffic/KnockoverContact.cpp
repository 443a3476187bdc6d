/*
 * Reads the car's side of a knock-over signal for props and walking members alike, allowing for a
 * signal without a body or a car; the contact point and normal are taken as they come.
 */
#include "city/traffic/KnockoverContact.h"

#include "core/interfaces/IPlayerCity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace City::Traffic {

engine::Rigidbody* CarBody(const Car::SignalKnockover& signal) {
    return signal.rb;
}

glm::vec3 CarPosition(const Car::SignalKnockover& signal) {
    if (signal.rb) return signal.rb->Position();
    if (signal.car) {
        // The transform link can be empty too, which leaves the contact point.
        if (const engine::Transform* transform = signal.car->Transform().Get()) return transform->Position();
    }
    return signal.point.point;
}

glm::vec3 ContactNormal(const Car::SignalKnockover& signal) {
    return signal.point.normal;
}

void DamageCar(const Car::SignalKnockover& signal, float amount) {
    if (signal.car) signal.car->ApplyDamage(amount);
}

}  // namespace City::Traffic
