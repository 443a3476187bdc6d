#pragma once

#include "core/registry/IModel.h"
#include "core/signals/Joystick.h"

namespace Core::Game {

// The move stick steers the active player; the camera stick is not the player's to use.
void ForwardMoveStick(const KelCommon::Controls::JoystickSignal& signal, KelCommon::Core::IModel& player);

// Lets go of the player's stick: a zero vector with Release.
void StopPlayer(KelCommon::Core::IModel& player);

}  // namespace Core::Game
