/*
 * Passes stick input to the player model, filtering out signals of other stick types, and can send
 * a release on its own.
 */
#include "game/states/PlayerInput.h"

namespace Core::Game {

using KelCommon::Controls::JoystickEvent;
using KelCommon::Controls::JoystickState;
using KelCommon::Controls::JoystickType;

void ForwardMoveStick(const KelCommon::Controls::JoystickSignal& signal, KelCommon::Core::IModel& player) {
    if (signal.type == JoystickType::Move) player.Signal(signal.state);
}

void StopPlayer(KelCommon::Core::IModel& player) {
    // Same signal type as a real stick, so the player needs no separate stop command.
    player.Signal(JoystickState{{0.0f, 0.0f}, JoystickEvent::Release});
}

}  // namespace Core::Game
