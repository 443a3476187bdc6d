#pragma once

#include "core/fsm/Fsm.h"
#include "core/registry/ISignalHandler.h"
#include "core/signals/Joystick.h"

namespace Garage::Player {

class ModelPlayerGarage;
using PlayerFsm = KelCommon::Core::Fsm<ModelPlayerGarage>;

// Walking with the move stick: any push beyond the dead zone walks at full speed the way the
// stick points (stick up is world +z), with the body turned that way; letting go stops.
class SPlayerGarageWalk final
    : public PlayerFsm::State,
      public virtual KelCommon::Core::ISignalHandler<KelCommon::Controls::JoystickState> {
public:
    // Pushes shorter than this are the stick at rest.
    static constexpr float kDeadZone = 0.01f;

    void Enter() override;
    void Update() override;
    void Signal(const KelCommon::Controls::JoystickState& signal) override;

private:
    KelCommon::Controls::JoystickState _state;
};

}  // namespace Garage::Player
