/*
 * Turns the two axes into press, move and release signals by comparing this frame's activity with
 * that remembered from the previous poll.
 */
#include "presentation/controls/KeyboardStick.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace KelCommon::Controls {

std::optional<JoystickSignal> KeyboardStick::Poll(const engine::World& world, JoystickType type) {
    const engine::Input* input = engine::Input::Of(world);
    const float h = input ? input->GetAxis("Horizontal") : 0.0f;
    const float v = input ? input->GetAxis("Vertical") : 0.0f;
    const bool active = std::sqrt(h * h + v * v) > 0.0f;
    if (!_state && !active) return std::nullopt;
    JoystickSignal signal;
    signal.type = type;
    signal.state.value = {h, v};
    // Past the return above, a false `_state` means the axes have just become active; otherwise
    // `active` separates Move from Release.
    signal.state.action = !_state  ? JoystickEvent::Press
                          : active ? JoystickEvent::Move
                                   : JoystickEvent::Release;
    _state = active;
    return signal;
}

}  // namespace KelCommon::Controls
