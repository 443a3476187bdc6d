#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// One element met while walking a canvas: its placement, the alpha of the groups above it,
// and whether the pointer may hit it.
struct UiVisit {
    const SceneObject& object;
    UiPlacement placement;
    float alpha;
    bool hittable;
};

// Visits a root canvas's elements in drawing order (parents before children, siblings in
// order), skipping inactive objects, disabled nested canvases and subtrees faded to alpha 0.
template <typename Visit>
void WalkCanvas(const Canvas& root, glm::ivec2 screenPixels, Visit&& visit);

namespace canvas_walk_detail {

// The interface's own component types are final, so an exact type match finds them: much
// cheaper than dynamic_cast, and walks like this run for every element every frame.
template <typename T>
const T* FindExact(const SceneObject& object) {
    static_assert(std::is_final_v<T>);
    for (const auto& component : object.Components()) {
        const Component& held = *component;
        if (typeid(held) == typeid(T)) return static_cast<const T*>(&held);
    }
    return nullptr;
}

inline bool RaycasterAllows(const SceneObject& object, bool inherited) {
    const auto* raycaster = FindExact<GraphicRaycaster>(object);
    if (raycaster) return raycaster->IsEnabled();
    return inherited;
}

template <typename Visit>
void WalkBelow(const SceneObject& object, const UiPlacement& placement, float alpha, bool hittable,
               Visit& visit) {
    for (const auto& owned : object.Children()) {
        const SceneObject& child = *owned;
        if (!child.IsActiveInHierarchy() || child.IsDestroying()) continue;
        float childAlpha = alpha;
        bool childHittable = hittable;
        if (const auto* nested = FindExact<Canvas>(child)) {
            if (!nested->IsEnabled()) continue;
            childHittable = RaycasterAllows(child, childHittable);
        }
        if (const auto* group = FindExact<CanvasGroup>(child); group && group->IsEnabled()) {
            childAlpha *= group->alpha;
            childHittable = childHittable && group->blocksRaycasts;
        }
        if (childAlpha <= 0.0f) continue;
        const UiPlacement childPlacement = PlaceChild(child, placement);
        visit(UiVisit{child, childPlacement, childAlpha, childHittable});
        WalkBelow(child, childPlacement, childAlpha, childHittable, visit);
    }
}

}  // namespace canvas_walk_detail

template <typename Visit>
void WalkCanvas(const Canvas& root, glm::ivec2 screenPixels, Visit&& visit) {
    const SceneObject& object = root.GetObject();
    float alpha = 1.0f;
    bool hittable = canvas_walk_detail::RaycasterAllows(object, true);
    if (const auto* group = canvas_walk_detail::FindExact<CanvasGroup>(object); group && group->IsEnabled()) {
        alpha = group->alpha;
        hittable = hittable && group->blocksRaycasts;
    }
    if (alpha <= 0.0f) return;
    const UiPlacement placement{root.RootRect(screenPixels), UiMap{}};
    visit(UiVisit{object, placement, alpha, hittable});
    canvas_walk_detail::WalkBelow(object, placement, alpha, hittable, visit);
}

}  // namespace engine
