#include "presentation/binders/CanvasBinders.h"

#include <algorithm>

#include "core/tasks/EZ.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiScreen.h"
#include "presentation/utils/ComponentHelpers.h"

namespace KelCommon::Binders {

void ClipAnchorsToSafeArea(engine::RectTransform& window, const engine::UiRect& safe, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    window.anchorMin = glm::max(window.anchorMin, safe.min / screen);
    window.anchorMax = glm::min(window.anchorMax, safe.Max() / screen);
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
    if (rect) ClipAnchorsToSafeArea(*rect, engine::SafeArea(), glm::vec2(engine::UiScreenSize()));
}

void ZBindCanvas::SetCanvasEnabled(bool enabled) {
    if (engine::Canvas* canvas = TargetComponent()) canvas->SetEnabled(enabled);
}

void ZBindCanvas::Transition(bool value, bool slide, glm::vec2 hiddenPosition) {
    SetCanvasEnabled(true);
    const float targetAlpha = value ? 1.0f : 0.0f;
    const glm::vec2 targetPosition = value ? glm::vec2(0.0f) : hiddenPosition;
    const auto self = engine::WeakRef<ZBindCanvas>::To(this);
    Core::EZ::Spawn(GetObject())
        ->Tween(kTransitionTime,
                [self, targetAlpha, targetPosition, slide](float t) {
                    ZBindCanvas* binder = self.Get();
                    if (!binder) return;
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
