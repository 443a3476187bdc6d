#pragma once

namespace engine {

class ComponentFactory;

// Registers the interface components for prefabs: RectTransform, Canvas, CanvasGroup,
// GraphicRaycaster, Image, Label, Slider, Button. Their fields are listed in docs/interface.md.
void RegisterUiComponents(ComponentFactory& factory);

}  // namespace engine
