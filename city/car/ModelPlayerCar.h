#pragma once

#include <cstdint>
#include <memory>

#include "city/car/ImpactFilter.h"
#include "core/interfaces/ICity.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IRating.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/Joystick.h"
#include "core/tasks/EZ.h"
#include "engine/anim/Tween.h"
#include "engine/base/Trackable.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "presentation/camera/CameraState.h"

namespace City::Car {

// The player's taxi in the city: turns the move stick into throttle and steering, takes damage
// and costs rating on wall hits, knocks over what is knockable, tells the models on trigger
// volumes that the car arrived, and shows the passenger effects and the floating fare label.
// The only way other parts reach the car is its IPlayerCity registration.
class ModelPlayerCar final
    : public engine::Component,
      public IPlayerCity,
      public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickState> {
public:
    using KelCommon::Core::IModel::Signal;

    ModelPlayerCar();

    KelCommon::Core::ObservableService<Core::Rating::IRating> _rating;
    KelCommon::Core::ObservableService<Core::Garage::IGarage> _vehicle;
    KelCommon::Core::ObservableService<ICity> _city;
    engine::WeakRef<engine::Label> moneyText;
    Core::View::CameraState cameraState;
    bool lockInput = false;
    KelCommon::Core::ObservableData<bool> passengerVisible{false};
    KelCommon::Controls::JoystickState Input;
    engine::WeakRef<engine::Rigidbody> _rb;
    float collisionDamage = 0.1f;
    double safeFxCooldown = 5.0;
    int32_t wallCollisionPenalty = 1;
    KelCommon::Core::ObservableData<bool> Drift{false};
    KelCommon::Core::ObservableData<float> Fog{0.0f};
    KelCommon::Core::ObservableData<bool> SafeFx{false};
    KelCommon::Core::ObservableData<bool> BoredFx{false};
    engine::WeakRef<engine::ParticleSystem> hit;
    engine::WeakRef<engine::ParticleSystem> injure;
    // Wall-clock stamps in the engine's local 100-ns ticks; 0 is the earliest date.
    int64_t injureCooldown = 0;
    int64_t safeCooldown = 0;
    float reverseZone = -0.5f;

    // IPlayerCity
    const Core::View::CameraState& Camera() const override { return cameraState; }
    engine::WeakRef<engine::Transform> Transform() const override;
    bool LockInput() const override { return lockInput; }
    void SetLockInput(bool locked) override { lockInput = locked; }
    KelCommon::Core::ObservableData<bool> PassengerVisible() const override { return passengerVisible; }
    void SetPassengerVisible(KelCommon::Core::ObservableData<bool> observable) override;
    void ShowLabel(int32_t amount) override;
    void Respawn() override;
    void TaskFail() override;

    void Signal(const KelCommon::Controls::JoystickState& state) override;

    // Stick to drive: full power while held, up to 30 % less when steering hard, half power
    // backwards below the reverse zone; nothing while released or locked.
    float Throttle() const;
    // The stick's sideways deflection, cubed for fine control around the centre.
    float Steer() const;
    // The selected car's health as a fraction of full; empty when no garage model is installed.
    KelCommon::Core::ObservableData<float> Health() const;
    // Costs `amount` of the car's health (no lower bound: the garage model reacts at zero) and
    // pulses the device's vibration.
    void ApplyDamage(float amount) override;

    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;
    // A wall or a knockable costs once per impact (ImpactFilter), not once per touch.
    void OnCollision(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayHit(const glm::vec3& point);
    void ShowInjure();
    void RestLabel();

    KelCommon::Core::PropertyTable _properties;
    ImpactFilter _impacts;
    // The label's pose and colour at rest, taken when the car comes alive.
    glm::vec3 _labelRestPosition{0.0f};
    engine::Color _labelRestColor = engine::Color::White();
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> _labelFade;
    engine::WeakRef<engine::Tween> _labelRise;
};

}  // namespace City::Car
