#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/interfaces/IAnimationService.h"
#include "core/interfaces/ICamera.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/observable/ObservableData.h"
#include "core/observable/PropertyTable.h"
#include "core/registry/IModel.h"
#include "core/registry/ISignalHandler.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalTrigger.h"
#include "core/tasks/EZ.h"
#include "engine/scene/Component.h"
#include "presentation/camera/CameraState.h"

namespace engine {
class Animator;
}

namespace City::CustomerSystem {

class CustomerPoint;
class PickSystem;

// The one customer figure of the city, under the pick system's object. It waits at the pick
// point, greets the car, walks over and jumps in ("sit"); at the drop point it appears beside the
// car, cheers or sulks, hands over the fare and walks off ("left"). Between rides it is hidden.
class ZCustomer final : public engine::Component,
                        public virtual KelCommon::Core::IModel,
                        public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::SignalTrigger> {
public:
    using TransformRef = engine::WeakRef<engine::Transform>;

    static constexpr float kFade = 0.25f;
    static constexpr float kLastWalkFade = 0.1f;
    static constexpr float kGreetingSeconds = 1.5f;
    static constexpr float kWalkSeconds = 5.0f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpHeight = 3.0f;
    static constexpr float kSideDistance = 2.0f;
    static constexpr float kReactionSeconds = 1.0f;
    static constexpr float kWalkOffSeconds = 1.0f;

    ZCustomer();

    Core::View::CameraState CameraState;
    engine::WeakRef<PickSystem> system;

    KelCommon::Core::ObservableData<float> Speed() const { return _speed; }
    KelCommon::Core::ObservableData<TransformRef> LookTarget() const { return _lookTarget; }
    KelCommon::Core::ObservableData<bool> WinFx() const { return _winFx; }
    KelCommon::Core::ObservableData<bool> LoseFx() const { return _loseFx; }
    KelCommon::Core::ObservableData<bool> ArrowVisible() const { return _arrowVisible; }
    bool IsLeaving() const { return _leaving; }

    void Wait(const CustomerPoint& target);
    void Sit();
    void Leave(const CustomerPoint& target, bool win, int32_t moneyAmount);

    using KelCommon::Core::IModel::Signal;
    void Signal(const KelCommon::Controls::SignalTrigger& signal) override;
    const KelCommon::Core::PropertyTable& Properties() const override { return _properties; }

protected:
    void OnAlive() override;
    void OnFirstFrame() override;

private:
    void CrossFade(std::string_view state, float duration) const;
    void StepForward();
    void TurnTowards(const glm::vec3& point, float t);
    void Seat();
    // Runs what is left of the current sequence at once, and of any sequence that starts.
    void CompleteSequence();
    void HandCameraBack() const;
    void Tell(std::string_view command) const;

    KelCommon::Core::ObservableService<Car::IPlayerCity> _car;
    KelCommon::Core::ObservableService<::Core::View::ICamera> _camera;
    KelCommon::Core::ObservableService<Animation::IAnimationService> _animService;
    KelCommon::Core::ObservableData<float> _speed{0.0f};
    KelCommon::Core::ObservableData<TransformRef> _lookTarget{TransformRef()};
    KelCommon::Core::ObservableData<bool> _winFx{false};
    KelCommon::Core::ObservableData<bool> _loseFx{false};
    KelCommon::Core::ObservableData<bool> _arrowVisible{false};
    std::shared_ptr<KelCommon::Core::EZ::EZQueue> _ez;
    bool _leaving = false;
    engine::WeakRef<engine::Animator> _anim;
    TransformRef _carTransform;  // the car as it was when the current sequence began
    KelCommon::Core::PropertyTable _properties;
};

}  // namespace City::CustomerSystem
