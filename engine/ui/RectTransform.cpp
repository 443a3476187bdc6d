/*
 * Turns anchors, pivots and scales into rectangles by walking the object tree. PlaceElement climbs
 * to the root canvas, or to an object with no parent, and PlaceChild then applies one level at a
 * time on the way back down. Each level yields an unscaled layout rectangle and a map that gathers
 * scale and rotation, so the two stay separate until CanvasRect joins them. Nothing is cached
 * here, so a placement query walks the ancestors again and sees the current field values.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace engine {

UiRect RectTransform::RectIn(const UiRect& parent) const {
    const glm::vec2 low = parent.min + anchorMin * parent.size;
    const glm::vec2 high = parent.min + anchorMax * parent.size;
    const glm::vec2 size = high - low + sizeDelta;
    // Stretched example on one axis: parent 0 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5
    // and no offset give size 80, pivotAt 50 and a minimum of 10.
    const glm::vec2 pivotAt = low + (high - low) * pivot + anchoredPosition;
    return {pivotAt - size * pivot, size};
}

UiRect RectTransform::LayoutRect() const {
    return PlaceElement(GetObject()).rect;
}

void RectTransform::SetSize(glm::vec2 size) {
    const SceneObject* parent = GetObject().Parent();
    const glm::vec2 parentSize = parent ? PlaceElement(*parent).rect.size : glm::vec2(0);
    // Solves RectIn's size for sizeDelta: with anchors 0 and 1 in a parent 300 wide, a size of 200
    // stores -100.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

UiRect RectTransform::CanvasRect() const {
    const UiPlacement placement = PlaceElement(GetObject());
    return placement.map.Apply(placement.rect);
}

Canvas* RectTransform::GetCanvas() const {
    return GetObject().FindComponentInParents<Canvas>();
}

bool RectTransform::ScreenToLocal(glm::vec2 screenPixels, glm::vec2& local) const {
    Canvas* canvas = GetCanvas();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (!root || root->renderMode != CanvasRenderMode::ScreenSpace) return false;
    const UiPlacement placement = PlaceElement(GetObject());
    const glm::vec2 canvasPoint = screenPixels / root->ScaleFactor(UiScreenSize());
    // Undoes the map first, since the rectangle and pivot are in layout units, before scale and
    // rotation.
    local = placement.map.Inverse(canvasPoint) - (placement.rect.min + placement.rect.size * pivot);
    return true;
}

namespace {

// RectTransform is final: an exact type match is enough, and far cheaper than dynamic_cast on
// a path every element takes every frame.
const RectTransform* FindRect(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (typeid(*component) == typeid(RectTransform))
            return static_cast<const RectTransform*>(component.get());
    }
    return nullptr;
}

}  // namespace

UiPlacement PlaceChild(const SceneObject& child, const UiPlacement& parent) {
    const RectTransform* rect = FindRect(child);
    if (!rect) return parent;
    UiPlacement placement;
    placement.rect = rect->RectIn(parent.rect);
    const glm::vec3 scale = child.GetTransform().LocalScale();
    const glm::vec2 pivotAt = placement.rect.min + placement.rect.size * rect->pivot;
    // Only the map is scaled; placement.rect stays in layout units, so children's anchors measure
    // against the unscaled size.
    placement.map = parent.map.ScaledAbout(pivotAt, {scale.x, scale.y});
    const glm::quat rotation = child.GetTransform().LocalRotation();
    if (rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        // The turn about the screen's axis: where the element's x axis points.
        const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
        placement.map = placement.map.TurnedAbout(pivotAt, std::atan2(x.y, x.x));
    }
    return placement;
}

UiPlacement PlaceElement(const SceneObject& object) {
    if (const auto* canvas = object.FindComponent<Canvas>(); canvas && canvas->IsRoot()) {
        return {canvas->RootRect(UiScreenSize()), UiMap{}};
    }
    if (!object.Parent()) {
        // Not on any canvas: lay out against a screen canvas of the usual width.
        const glm::vec2 screen(UiScreenSize());
        return PlaceChild(object, {{{0, 0}, {720.0f, 720.0f * screen.y / screen.x}}, UiMap{}});
    }
    return PlaceChild(object, PlaceElement(*object.Parent()));
}

}  // namespace engine
