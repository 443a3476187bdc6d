/*
 * Runs the garage's walking player by passing signals and frame updates to a state machine.
 * OnAlive registers the player as a service and looks up its controller and animator; the first
 * frame creates the machine with its walking state, which uses both.
 */
#include "garage/player/ModelPlayerGarage.h"

#include <string>

#include "core/fsm/Fsm.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalVisit.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "garage/player/SPlayerGarageWalk.h"

namespace Garage::Player {

ModelPlayerGarage::ModelPlayerGarage() {
    _properties.Add("Speed", Speed);
}

void ModelPlayerGarage::OnAlive() {
    KelCommon::Core::ObservableService<IPlayerGarage>::Register(this);
    Cc = engine::WeakRef<engine::CharacterController>::To(
        GetObject().FindComponent<engine::CharacterController>());
    BodyAnimator =
        engine::WeakRef<engine::Animator>::To(GetObject().FindComponentInChildren<engine::Animator>());
    // A scene put together wrongly walks nowhere or slides without turning; say which part is missing.
    const std::string where = "ModelPlayerGarage on \"" + GetObject().Path() + "\": expected ";
    // A missing part is only logged: the walking state checks each reference before using it.
    if (!Cc) engine::Log::Error(where + "a CharacterController on the same object, found none");
    if (!BodyAnimator) engine::Log::Error(where + "an Animator on a child object (the body), found none");
}

void ModelPlayerGarage::OnFirstFrame() {
    // Until this runs FSM is null, which is why OnSignal and OnAfterFrame test it.
    FSM = std::make_unique<PlayerFsm>(*this, std::make_unique<SPlayerGarageWalk>(), false);
}

void ModelPlayerGarage::OnSignal(const KelCommon::Core::AnySignal& signal) {
    if (FSM) FSM->OnSignal(signal);
}

void ModelPlayerGarage::OnAfterFrame() {
    if (FSM) FSM->DoUpdate();
}

void ModelPlayerGarage::OnTriggerEnter(engine::Collider& other) {
    // The search is by the model interface, so the volume's object may carry any model type; one
    // without a model is ignored.
    if (auto* model = other.GetObject().FindComponent<KelCommon::Core::IModel>())
        model->Signal(City::Car::SignalVisit{});
}

void ModelPlayerGarage::OnDestroyed() {
    // Undoes the registration made in OnAlive.
    KelCommon::Core::ObservableService<IPlayerGarage>::Release(this);
}

}  // namespace Garage::Player
