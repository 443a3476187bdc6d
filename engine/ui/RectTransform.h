#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// Where an interface element sits inside its parent's rectangle. Anchors are fractions of the
// parent (0,0 its bottom-left, 1,1 its top-right); the element's corners lie at the anchors
// grown by `sizeDelta`, moved by `anchoredPosition` (from the anchors' reference point, set by
// the pivot, to the element's pivot). With both anchors at one point `sizeDelta` is simply the
// size. The object's transform scale (x, y) scales the element and its children about the pivot.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{0, 0};  // zero: a stretched element fills its parent exactly

    // The rectangle inside a parent rectangle, in the parent's units.
    UiRect RectIn(const UiRect& parent) const;
    // The rectangle in its canvas's layout units, ignoring scale; and its size.
    UiRect LayoutRect() const;
    glm::vec2 Size() const { return LayoutRect().size; }
    // Sets sizeDelta so the element is `size` big with the current anchors.
    void SetSize(glm::vec2 size);
    // The rectangle as drawn, in canvas units (scales applied).
    UiRect CanvasRect() const;
    // The canvas this element is drawn on (the nearest above, or on, its object); may be null.
    Canvas* GetCanvas() const;

    // A pointer position (render pixels from the bottom-left, y up) in this element's layout
    // space, relative to its pivot: what an anchored position of a child at its pivot would be.
    // False when the element is on no screen canvas.
    bool ScreenToLocal(glm::vec2 screenPixels, glm::vec2& local) const;
};

// The layout rectangle and canvas map of the element on `object` (see UiMap); the root canvas's
// rectangle for the canvas object itself. Objects without a RectTransform take their parent's.
struct UiPlacement {
    UiRect rect;
    UiMap map;
};
UiPlacement PlaceElement(const SceneObject& object);
// One step down: a child's placement from its parent's.
UiPlacement PlaceChild(const SceneObject& child, const UiPlacement& parent);

}  // namespace engine
