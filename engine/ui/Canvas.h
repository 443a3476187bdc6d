#pragma once

#include <span>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/base/Trackable.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
std::span<const std::pair<std::string_view, CanvasRenderMode>> FieldEnumNames(CanvasRenderMode);

// A surface the interface draws on. A screen-space canvas covers the screen at a reference
// width of 720 units (its height follows the screen's shape) and draws over the 3D scene,
// canvases in ascending sortOrder; a world-space canvas is a `worldSize` rectangle centred on
// its object, drawn in the 3D pass at the object's pose (1 unit = 1 world unit before the
// object's scale; a label above a car uses a scale like 0.02).
// A canvas on an object below another canvas is part of that one: drawn in hierarchy order,
// and its enabled flag hides its subtree. Disabling a canvas component hides everything on it
// and takes it out of pointer hit-testing; the object itself stays active.
class Canvas final : public Component, public OverlayDrawer, public WorldCanvasDrawer {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    int sortOrder = 0;
    float referenceWidth = 720;
    glm::vec2 worldSize{400, 100};
    float pixelsPerUnit = 2;  // world-space text and images are rendered at this density
    // Kept for canvases that render through a camera; drawing is the same as screen space.
    WeakRef<Camera> renderCamera;
    float planeDistance = 100;

    // No Canvas above this one.
    bool IsRoot() const;
    Canvas* RootCanvas();

    // Screen space: canvas units across the screen, and pixels per canvas unit.
    glm::vec2 CanvasSize(glm::ivec2 screenPixels) const;
    float ScaleFactor(glm::ivec2 screenPixels) const;
    // Pixels per canvas unit as drawn: ScaleFactor on the screen, pixelsPerUnit in the world.
    float DrawScale(glm::ivec2 screenPixels) const;
    // The canvas's own rectangle in its units (the screen, or worldSize).
    UiRect RootRect(glm::ivec2 screenPixels) const;

    int OverlayOrder() const override { return sortOrder; }
    void DrawOverlay(QuadBatch& batch, glm::ivec2 screenSize) override;
    bool DrawWorldCanvas(QuadBatch& batch, glm::mat4& canvasToWorld) override;

protected:
    void OnAlive() override;
};

// Fades everything below its object (alpha multiplies down the tree). At alpha 0 nothing below
// is drawn or hit; with blocksRaycasts false, nothing below receives the pointer.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Lets the pointer reach the graphics of its canvas. A canvas without one is hit-tested as
// well; a disabled one turns pointer hits off for that canvas's own graphics.
class GraphicRaycaster final : public Component {};

}  // namespace engine
