#pragma once

#include <glm/vec2.hpp>

#include "engine/base/Trackable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/binders/ZBindAbstract.h"

namespace KelCommon::Binders {

// Shows a canvas while the value is true (the canvas component is switched; its object stays
// active). When it comes alive it takes its first child as the window, gives the object a
// canvas group and a raycaster if it lacks them, and keeps the window inside the safe area,
// clear of notches, rounded corners and the advert band; a panel of the window too big for what
// is left is scaled down to fit.
class ZBindCanvas : public ZBindAbstract<bool, engine::Canvas> {
public:
    engine::WeakRef<engine::RectTransform> window;
    engine::WeakRef<engine::CanvasGroup> cg;
    engine::WeakRef<engine::GraphicRaycaster> gr;

    static constexpr float kTransitionTime = 0.3f;

protected:
    void OnAlive() override;
    void SetValue(const bool& value) override { SetCanvasEnabled(value); }

    void SetCanvasEnabled(bool enabled);
    // Starts a transition on this object: every step moves the group's alpha (and, with
    // `slide`, the window) from where it is toward the target, then the canvas is set to `value`.
    // A transition started while one runs runs beside it; the last one started ends last.
    void Transition(bool value, bool slide, glm::vec2 hiddenPosition);
};

// Fades the canvas in and out over 0.3 s of real time.
class ZBindCanvasFade final : public ZBindCanvas {
protected:
    void SetValue(const bool& value) override { Transition(value, false, {}); }
};

// Slides the window in from `offscreen` (and back out) while fading, over 0.3 s of real time.
class ZBindCanvasTranslate final : public ZBindCanvas {
public:
    glm::vec2 offscreen{0.0f, -2000.0f};

protected:
    void SetValue(const bool& value) override { Transition(value, true, offscreen); }
};

// The window's anchors clipped to the safe area `safe` of a `screen`-sized display (pixels,
// from the bottom-left): the minimum raised to it, the maximum lowered to it.
void ClipAnchorsToSafeArea(engine::RectTransform& window, const engine::UiRect& safe, glm::vec2 screen);
// The scale (at most 1) about `pivotAt` that brings `element` inside `area`; 1 when the pivot
// itself lies outside.
float ScaleToFit(const engine::UiRect& element, glm::vec2 pivotAt, const engine::UiRect& area);
// Scales each child of the window that sticks out of it down until it fits.
void FitChildrenInside(engine::RectTransform& window);

}  // namespace KelCommon::Binders
