#pragma once

#include <vector>

#include "core/interfaces/IGarage.h"
#include "core/registry/ObservableService.h"
#include "engine/base/Trackable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"

namespace City::Car {

class ModelPlayerCar;

// Drives the car's wheel physics from its model every physics step: motor torque on the drive
// wheels, eased steering, a rolling brake when the stick lets go or pulls against the motion,
// caps on speed and spin, a gentle pull back upright, and the fuel that the throttle burns.
class WheelVehicle final : public engine::Component {
public:
    // Fuel burnt per physics step at full throttle; it goes with the square of the throttle.
    static constexpr float GasWaste = 0.001f;

    KelCommon::Core::ObservableService<Core::Garage::IGarage> _vehicle;
    std::vector<engine::WeakRef<engine::WheelCollider>> driveWheel;
    std::vector<engine::WeakRef<engine::WheelCollider>> turnWheel;
    // The visible body, which leans into turns.
    engine::WeakRef<engine::Transform> body;
    float steerAngle = 50.0f;  // degrees at full stick
    float speedLimit = 20.0f;  // metres per second
    engine::WeakRef<ModelPlayerCar> _car;
    engine::WeakRef<engine::Rigidbody> _rb;
    std::vector<engine::WeakRef<engine::WheelCollider>> _wheels;

protected:
    void OnAlive() override;
    void OnPhysicsStep() override;
};

}  // namespace City::Car
