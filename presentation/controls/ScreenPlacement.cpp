/*
 * Converts a screen point to canvas units, then into the parent's rectangle, and finally into an
 * anchored position. A failed check returns before the element is touched.
 */
#include "presentation/controls/ScreenPlacement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace KelCommon::Controls {

bool PlaceAtScreenPoint(engine::RectTransform& element, glm::vec2 screenPixels) {
    engine::Canvas* canvas = element.GetCanvas();
    engine::SceneObject* parent = element.GetObject().Parent();
    if (!canvas || !parent) return false;
    engine::Canvas* root = canvas->RootCanvas();
    if (!root || root->renderMode != engine::CanvasRenderMode::ScreenSpace) return false;
    const float scale = root->ScaleFactor(engine::UiScreenSize());
    // The scale divides the screen point below, so zero must not get through.
    if (scale <= 0.0f) return false;
    const engine::UiPlacement placement = engine::PlaceElement(*parent);
    const glm::vec2 inParent = placement.map.Inverse(screenPixels / scale) - placement.rect.min;
    // The anchored position runs from the anchors' reference point (set by the pivot) to the pivot.
    const glm::vec2 reference =
        (element.anchorMin + (element.anchorMax - element.anchorMin) * element.pivot) * placement.rect.size;
    // With both anchors and the pivot at 0.5 in a 200 by 100 parent, the reference is (100, 50),
    // so a point at (130, 50) gives (30, 0).
    element.anchoredPosition = inParent - reference;
    return true;
}

}  // namespace KelCommon::Controls
