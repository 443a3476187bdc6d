/*
 * Keeps one value and mirrors it in the anchors of the fill and handle. Code and pointer input
 * both end in Set, which limits the value, stores it and moves the visuals; SetValue raises the
 * event afterwards, so listeners find value and bars already updated. OnAlive goes through the
 * silent path, so the starting value raises no event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnAlive() {
    SetValueWithoutNotify(value);
}

bool Slider::Set(float newValue) {
    // Not a number (a binder dividing by zero): keep what it shows, rather than a bar of no
    // defined length and a change reported on every call.
    if (std::isnan(newValue)) newValue = _value;
    // Ordering the limits lets minValue exceed maxValue, as std::clamp needs low <= high; a
    // reversed slider from 10 to 0 at 7.5 normalizes to 0.25.
    float clamped = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    const bool changed = clamped != _value;
    _value = value = clamped;
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float newValue) {
    if (Set(newValue)) _changed.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!interactable) return;
    const auto* rect = GetObject().FindComponent<RectTransform>();
    if (!rect) return;
    const UiRect area = rect->CanvasRect();
    // Avoids dividing by zero for a rectangle of no width.
    if (area.size.x <= 0) return;
    const float t = std::clamp((data.CanvasPosition().x - area.min.x) / area.size.x, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

}  // namespace engine
