/*
 * Ties the car's components to the names prefabs use: each Register call names a class, and the
 * Field calls chained to it name the members a prefab can set. These strings are part of the
 * prefab data, so renaming one here means changing the prefabs that use it.
 */
#include "city/car/RegisterCar.h"

#include "city/car/CarDamageBinders.h"
#include "city/car/ModelPlayerCar.h"
#include "city/car/Suspension.h"
#include "city/car/WheelVehicle.h"
#include "city/car/ZEngineSound.h"
#include "engine/prefab/ComponentFactory.h"

namespace City::Car {

void RegisterCarComponents(engine::ComponentFactory& factory) {
    // Run-time state such as the input lock, the stick state and the two cooldown stamps is not
    // offered as a field.
    factory.Register<ModelPlayerCar>("ModelPlayerCar")
        .Field("moneyText", &ModelPlayerCar::moneyText)
        .Field("cameraState", &ModelPlayerCar::cameraState)
        .Field("collisionDamage", &ModelPlayerCar::collisionDamage)
        .Field("safeFxCooldown", &ModelPlayerCar::safeFxCooldown)
        .Field("wallCollisionPenalty", &ModelPlayerCar::wallCollisionPenalty)
        .Field("hit", &ModelPlayerCar::hit)
        .Field("injure", &ModelPlayerCar::injure)
        .Field("reverseZone", &ModelPlayerCar::reverseZone);
    // Only the driven and steered wheels are listed by hand; OnAlive finds the full set of wheel
    // colliders itself.
    factory.Register<WheelVehicle>("WheelVehicle")
        .Field("driveWheel", &WheelVehicle::driveWheel)
        .Field("turnWheel", &WheelVehicle::turnWheel)
        .Field("body", &WheelVehicle::body)
        .Field("steerAngle", &WheelVehicle::steerAngle)
        .Field("speedLimit", &WheelVehicle::speedLimit);
    factory.Register<ZEngineSound>("ZEngineSound")
        .Field("idleRate", &ZEngineSound::idleRate)
        .Field("topRate", &ZEngineSound::topRate)
        .Field("idleVolume", &ZEngineSound::idleVolume)
        .Field("fullVolume", &ZEngineSound::fullVolume);
    // The wheel collider is not a field, because the component looks it up on its own object on
    // the first frame.
    factory.Register<Suspension>("Suspension")
        .Field("cancelSteerAngle", &Suspension::cancelSteerAngle)
        .Field("wheelModel", &Suspension::wheelModel)
        .Field("localRotOffset", &Suspension::localRotOffset);
    factory.Register<ZBindCarBlend>("ZBindCarBlend")
        .Field("key", &ZBindCarBlend::key)
        .Field("hpBorder", &ZBindCarBlend::hpBorder);
    factory.Register<ZBindCarFx>("ZBindCarFx")
        .Field("key", &ZBindCarFx::key)
        .Field("hpBorder", &ZBindCarFx::hpBorder);
    // The rest pose is left out, since the part reads it from its transform when it comes alive.
    factory.Register<ZBindCarPart>("ZBindCarPart")
        .Field("key", &ZBindCarPart::key)
        .Field("hpBorder", &ZBindCarPart::hpBorder);
}

}  // namespace City::Car
