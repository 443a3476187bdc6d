#pragma once

#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue shown by a fill rectangle growing from the left and a
// handle at its end (both optional children), and set by pressing or dragging across the
// slider's own rectangle. Setting the value it already has raises no change event, which
// lets a two-way binding set it back without looping.
class Slider final : public Component, public PointerDownHandler, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    WeakRef<RectTransform> fillRect;
    WeakRef<RectTransform> handleRect;

    float Value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); raises OnValueChanged when it changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0..1 across the range.
    float NormalizedValue() const;
    UiEvent<float>& OnValueChanged() { return _changed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    // Prefabs set the starting value through this field.
    float value = 0;

protected:
    void OnAlive() override;

private:
    bool Set(float newValue);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _value = 0;
    UiEvent<float> _changed;
};

}  // namespace engine
