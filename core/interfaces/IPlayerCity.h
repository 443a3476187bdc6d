#pragma once

#include <cstdint>

#include "core/EngineTypes.h"
#include "core/observable/ObservableData.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"

namespace Core::View {
struct CameraState;
}

namespace City::Car {

// The player's taxi in the city.
class IPlayerCity : public virtual KelCommon::Core::IModel {
public:
    virtual const Core::View::CameraState& Camera() const = 0;
    virtual engine::WeakRef<engine::Transform> Transform() const = 0;
    virtual bool LockInput() const = 0;
    virtual void SetLockInput(bool locked) = 0;
    virtual KelCommon::Core::ObservableData<bool> PassengerVisible() const = 0;
    // Replaces the observable itself, not its value.
    virtual void SetPassengerVisible(KelCommon::Core::ObservableData<bool> observable) = 0;
    virtual void ShowLabel(int32_t amount) = 0;
    virtual void Respawn() = 0;
    virtual void TaskFail() = 0;
    // Takes `amount` off the car's health; what the car knocks over pays for its hit with it.
    // Stand-ins of the car that have no health ignore it.
    virtual void ApplyDamage(float amount) { (void)amount; }
};
KEL_TYPE_NAME(IPlayerCity, "City.Car.IPlayerCity")

}  // namespace City::Car
