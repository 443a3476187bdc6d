#pragma once

#include "core/signals/Joystick.h"
#include "engine/ui/PointerHandlers.h"
#include "presentation/controls/KeyboardStick.h"
#include "presentation/controls/ZSignalEmitter.h"

namespace KelCommon::Controls {

// A control area that works as a stick for its host model: the press point is the centre, and
// the drag from it (times 0.001 × `sensitivity` per pixel, clamped to the unit circle) is the
// deflection. The keyboard and gamepad axes drive the same model on their own.
class ZJoystick final : public ZSignalEmitter,
                        public engine::PointerDownHandler,
                        public engine::DragHandler,
                        public engine::PointerUpHandler {
public:
    JoystickType type = JoystickType::Move;
    float sensitivity = 5.0f;
    JoystickSignal _joyValue;

    static constexpr float kPixelScale = 0.001f;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    void Send(JoystickEvent action, glm::vec2 value);

    KeyboardStick _keys;
};

// `value` shortened to length 1 when it is longer, direction kept.
glm::vec2 ClampToUnitCircle(glm::vec2 value);

}  // namespace KelCommon::Controls
