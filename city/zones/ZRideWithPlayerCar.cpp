/*
 * Looks up the player's car once, on the first frame, and moves the object under it; a car that
 * appears later is not picked up.
 */
#include "city/zones/ZRideWithPlayerCar.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace City {

void ZRideWithPlayerCar::OnFirstFrame() {
    Car::IPlayerCity* car = _car.Instance();
    engine::Transform* carTransform = car ? car->Transform().Get() : nullptr;
    if (!carTransform) {
        engine::Log::Warning(GetObject().Path() + ": no player car to ride with; it stays where it is");
        return;
    }
    // With the local pose kept, the object's placement in the level becomes its offset from the
    // car.
    GetObject().SetParent(&carTransform->GetObject(), false);
}

}  // namespace City
