#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "core/text/EnumNames.h"
#include "core/text/TypeNames.h"

namespace KelCommon::Controls {

// Which on-screen stick produced a signal.
enum class JoystickType : int32_t { Move = 0, Camera = 1 };
KEL_ENUM_NAMES(JoystickType, "Move", "Camera")
KEL_TYPE_NAME(JoystickType, "KelCommon.Controls.JoystickType")

enum class JoystickEvent : int32_t { Release = 0, Press = 1, Move = 2 };
KEL_ENUM_NAMES(JoystickEvent, "Release", "Press", "Move")
KEL_TYPE_NAME(JoystickEvent, "KelCommon.Controls.JoystickEvent")

// A stick's deflection (x right, y up; at most length 1 from a pointer) and what happened.
struct JoystickState {
    glm::vec2 value{0.0f, 0.0f};
    JoystickEvent action = JoystickEvent::Release;
};
KEL_TYPE_NAME(JoystickState, "KelCommon.Controls.JoystickState")

struct JoystickSignal {
    JoystickType type = JoystickType::Move;
    JoystickState state;
};
KEL_TYPE_NAME(JoystickSignal, "KelCommon.Controls.JoystickSignal")

// "Joystick Move: Press (0.00, 0.00)"
std::string KelToText(const JoystickSignal& signal);

}  // namespace KelCommon::Controls
