/*
 * Routes pointer press, drag and release through Send, which records the state in `_joyValue`
 * before emitting it, while OnFrame emits keyboard signals without changing that record.
 */
#include "presentation/controls/ZJoystick.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace KelCommon::Controls {

glm::vec2 ClampToUnitCircle(glm::vec2 value) {
    const float squared = glm::dot(value, value);
    // Dividing only above length 1 also keeps a zero vector away from the division.
    return squared > 1.0f ? value / std::sqrt(squared) : value;
}

void ZJoystick::OnAlive() {
    _joyValue = {type, {{0.0f, 0.0f}, JoystickEvent::Release}};
}

void ZJoystick::Send(JoystickEvent action, glm::vec2 value) {
    _joyValue.state.action = action;
    _joyValue.state.value = value;
    Emit(_joyValue);
}

void ZJoystick::OnPointerDown(const engine::PointerEventData&) {
    Send(JoystickEvent::Press, {0.0f, 0.0f});
}

void ZJoystick::OnDrag(const engine::PointerEventData& data) {
    const glm::vec2 offset = data.position - data.pressPosition;
    // At sensitivity 5 a drag of 100 pixels gives a deflection of 0.5, and 200 pixels reaches the
    // full 1.
    Send(JoystickEvent::Move, ClampToUnitCircle(offset * kPixelScale * sensitivity));
}

void ZJoystick::OnPointerUp(const engine::PointerEventData&) {
    Send(JoystickEvent::Release, {0.0f, 0.0f});
}

void ZJoystick::OnFrame() {
    if (auto signal = _keys.Poll(GetWorld(), type)) Emit(*signal);
}

}  // namespace KelCommon::Controls
