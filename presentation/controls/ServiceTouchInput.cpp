/*
 * Runs a floating stick from pointer events and keyboard axes, and hands clicks to the picking
 * code. Press, drag and release rewrite the shared `_joyValue` and send it, while keyboard signals
 * go out from OnFrame without touching it. The model is looked up in the registry at each send, so
 * no pointer to it is held here.
 */
#include "presentation/controls/ServiceTouchInput.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/registry/ObservableService.h"
#include "engine/scene/SceneObject.h"
#include "presentation/controls/ScreenPlacement.h"
#include "presentation/controls/TapPicking.h"
#include "presentation/controls/ZJoystick.h"

namespace KelCommon::Controls {

void ServiceTouchInput::OnAlive() {
    _joyValue = {type, {{0.0f, 0.0f}, JoystickEvent::Release}};
    ShowStick(false);
}

void ServiceTouchInput::Send(const JoystickSignal& signal) const {
    Core::ObservableService<Core::IModel>::Try([&](Core::IModel& game) { game.Signal(signal); });
}

void ServiceTouchInput::ShowStick(bool visible) const {
    if (engine::RectTransform* base = anchor.Get()) base->GetObject().SetActive(visible);
    if (engine::RectTransform* knob = stick.Get()) knob->GetObject().SetActive(visible);
}

void ServiceTouchInput::OnPointerDown(const engine::PointerEventData& data) {
    _joyValue.state = {{0.0f, 0.0f}, JoystickEvent::Press};
    ShowStick(true);
    if (engine::RectTransform* base = anchor.Get()) PlaceAtScreenPoint(*base, data.position);
    // Base and knob start on the same point, matching the zero deflection sent below.
    if (engine::RectTransform* knob = stick.Get()) PlaceAtScreenPoint(*knob, data.position);
    Send(_joyValue);
}

void ServiceTouchInput::OnDrag(const engine::PointerEventData& data) {
    const glm::vec2 offset = data.CanvasPosition() - data.CanvasPressPosition();
    _joyValue.state = {ClampToUnitCircle(offset / kRadius), JoystickEvent::Move};
    const float length = glm::length(offset);
    // The knob stops at the circle just as the signal does: an offset of (150, 200) has length
    // 250, so the signal is (0.6, 0.8) and the knob offset (60, 80).
    const glm::vec2 knobOffset = length > kRadius ? offset * (kRadius / length) : offset;
    // The press position is in screen pixels, so the canvas-unit offset is scaled before it is
    // added.
    if (engine::RectTransform* knob = stick.Get())
        PlaceAtScreenPoint(*knob, data.pressPosition + knobOffset * data.canvasScale);
    Send(_joyValue);
}

void ServiceTouchInput::OnPointerUp(const engine::PointerEventData&) {
    _joyValue.state = {{0.0f, 0.0f}, JoystickEvent::Release};
    ShowStick(false);
    Send(_joyValue);
}

void ServiceTouchInput::OnPointerClick(const engine::PointerEventData& data) {
    ClickObjectAt(GetWorld(), data.position);
}

void ServiceTouchInput::OnFrame() {
    if (auto signal = _keys.Poll(GetWorld(), type)) Send(*signal);
}

}  // namespace KelCommon::Controls
