#pragma once

#include "core/signals/Joystick.h"
#include "engine/base/Trackable.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "presentation/controls/KeyboardStick.h"

namespace KelCommon::Controls {

// The full-screen touch area of play: wherever a finger lands a floating stick appears (`anchor`
// the base, `stick` the knob), and dragging deflects it, full at 100 canvas units, the knob
// never leaving that circle. Stick signals go to the game model registered as IModel. A tap
// without a drag picks the 3D object under it and clicks its IClickable.
class ServiceTouchInput final : public engine::Component,
                                public engine::PointerDownHandler,
                                public engine::DragHandler,
                                public engine::PointerUpHandler,
                                public engine::PointerClickHandler {
public:
    JoystickType type = JoystickType::Move;
    engine::WeakRef<engine::RectTransform> anchor;
    engine::WeakRef<engine::RectTransform> stick;
    JoystickSignal _joyValue;

    // Canvas units from the base at which the stick is fully deflected.
    static constexpr float kRadius = 100.0f;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void OnAlive() override;
    void OnFrame() override;

private:
    void Send(const JoystickSignal& signal) const;
    void ShowStick(bool visible) const;

    KeyboardStick _keys;
};

}  // namespace KelCommon::Controls
