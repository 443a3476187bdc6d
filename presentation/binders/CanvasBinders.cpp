/*
 * Fits a canvas window to the usable screen once, when its binder comes alive, and later shows or
 * hides it, at once or by a transition. The fitting clips the window's anchors first and then
 * shrinks children that stick out. The transition works through the weak references stored at the
 * start, so a missing window or group just skips its part.
 */
#include "presentation/binders/CanvasBinders.h"

#include <algorithm>
#include <cmath>

#include "core/tasks/EZ.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiScreen.h"
#include "presentation/utils/ComponentHelpers.h"

namespace KelCommon::Binders {

void ClipAnchorsToSafeArea(engine::RectTransform& window, const engine::UiRect& safe, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    // Dividing by the screen size turns pixels into anchor fractions: a safe area starting 100 px
    // up a 2000 px screen gives a minimum of 0.05.
    window.anchorMin = glm::max(window.anchorMin, safe.min / screen);
    window.anchorMax = glm::min(window.anchorMax, safe.Max() / screen);
}

float ScaleToFit(const engine::UiRect& element, glm::vec2 pivotAt, const engine::UiRect& area) {
    if (!area.Contains(pivotAt) || element.size.x <= 0.0f || element.size.y <= 0.0f) return 1.0f;
    float scale = 1.0f;
    // Scaled about the pivot, each corner moves towards it: the edge that sticks out furthest
    // (for the room between the pivot and the area's side) sets the scale.
    auto limit = [&scale](float pivot, float edge, float side) {
        const float reach = std::abs(edge - pivot);
        const float room = std::abs(side - pivot);
        // With the pivot at 50, an edge at 130 and the side at 100, reach is 80 and room 50, so
        // the scale drops to 0.625. The minimum over four edges fits them all.
        if (reach > room && reach > 0.0f) scale = std::min(scale, room / reach);
    };
    limit(pivotAt.x, element.min.x, area.min.x);
    limit(pivotAt.y, element.min.y, area.min.y);
    limit(pivotAt.x, element.Max().x, area.Max().x);
    limit(pivotAt.y, element.Max().y, area.Max().y);
    return scale;
}

void FitChildrenInside(engine::RectTransform& window) {
    engine::SceneObject& object = window.GetObject();
    const engine::UiRect area = engine::PlaceElement(object).rect;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        engine::SceneObject& child = object.Child(i);
        const auto* rect = child.FindComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::UiRect element = rect->RectIn(area);
        const float scale = ScaleToFit(element, element.min + element.size * rect->pivot, area);
        if (scale < 1.0f) child.GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

void ZBindCanvas::OnAlive() {
    engine::SceneObject& object = GetObject();
    engine::RectTransform* rect =
        object.ChildCount() > 0 ? object.Child(0).FindComponent<engine::RectTransform>() : nullptr;
    window = engine::WeakRef<engine::RectTransform>::To(rect);
    cg = engine::WeakRef<engine::CanvasGroup>::To(
        &Utils::Helpers::GetOrAddComponent<engine::CanvasGroup>(object));
    gr = engine::WeakRef<engine::GraphicRaycaster>::To(
        &Utils::Helpers::GetOrAddComponent<engine::GraphicRaycaster>(object));
    if (rect) {
        // Clipping comes first because the children are measured against the rectangle these
        // anchors produce.
        ClipAnchorsToSafeArea(*rect, engine::SafeArea(), glm::vec2(engine::UiScreenSize()));
        FitChildrenInside(*rect);
    }
}

void ZBindCanvas::SetCanvasEnabled(bool enabled) {
    if (engine::Canvas* canvas = TargetComponent()) canvas->SetEnabled(enabled);
}

void ZBindCanvas::Transition(bool value, bool slide, glm::vec2 hiddenPosition) {
    // Switched on even when hiding, or the fade-out could not be seen; the closing call sets the
    // final state.
    SetCanvasEnabled(true);
    const float targetAlpha = value ? 1.0f : 0.0f;
    const glm::vec2 targetPosition = value ? glm::vec2(0.0f) : hiddenPosition;
    const auto self = engine::WeakRef<ZBindCanvas>::To(this);
    Core::EZ::Spawn(GetObject())
        ->Tween(kTransitionTime,
                [self, targetAlpha, targetPosition, slide](float t) {
                    ZBindCanvas* binder = self.Get();
                    if (!binder) return;
                    // Moves by a share of the distance left, not of the whole: two steps of 0.5
                    // take alpha from 0 to 0.5, then 0.75. A step of 1 lands on the target.
                    const float step = std::clamp(t, 0.0f, 1.0f);
                    if (engine::CanvasGroup* group = binder->cg.Get())
                        group->alpha += (targetAlpha - group->alpha) * step;
                    engine::RectTransform* rect = binder->window.Get();
                    if (slide && rect)
                        rect->anchoredPosition += (targetPosition - rect->anchoredPosition) * step;
                })
        ->Call([self, value] {
            if (ZBindCanvas* binder = self.Get()) binder->SetCanvasEnabled(value);
        });
}

}  // namespace KelCommon::Binders
