/*
 * Tints the object's graphic while pressed and passes listeners the running click count.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetTint(Color tint) {
    if (auto* graphic = GetObject().FindComponent<Graphic>()) graphic->SetTint(tint);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) SetTint(pressedTint);
}

void Button::OnPointerUp(const PointerEventData&) {
    // Not conditional on interactable, so a button disabled while held still loses its pressed
    // tint.
    SetTint(Color::White());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable) return;
    ++_clicks;
    _clicked.Invoke(_clicks);
}

}  // namespace engine
