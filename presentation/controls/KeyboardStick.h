#pragma once

#include <optional>

#include "core/signals/Joystick.h"

namespace engine {
class World;
}

namespace KelCommon::Controls {

// The stick the keyboard and the gamepad make from the "Horizontal" and "Vertical" axes: a
// signal on the first active frame (Press), every active frame after (Move) and the first
// frame after the axes return to rest (Release, value 0). Nothing while they stay at rest.
class KeyboardStick {
public:
    // The signal of this frame, if any.
    std::optional<JoystickSignal> Poll(const engine::World& world, JoystickType type);

private:
    bool _state = false;  // whether the axes were active in the previous frame
};

}  // namespace KelCommon::Controls
