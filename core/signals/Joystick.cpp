/*
 * Formats a joystick signal as one line: stick, action, then deflection.
 */
#include "core/signals/Joystick.h"

#include "core/text/Format.h"

namespace KelCommon::Controls {

std::string KelToText(const JoystickSignal& signal) {
    return Core::Format("Joystick {0}: {1} {2}", signal.type, signal.state.action, signal.state.value);
}

}  // namespace KelCommon::Controls
