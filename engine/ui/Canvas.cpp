/*
 * Sizes a canvas and draws its elements, over the screen or as a rectangle in the world. Both draw
 * methods refuse nested canvases, whose elements the root's walk already covers, then build a
 * context holding the pixel scale and height. The walk hands each active graphic its rectangle,
 * map and alpha. A world canvas also gives back the matrix that places the batch's pixels in the
 * world.
 */
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/QuadBatch.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiResources.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

void DrawGraphics(const Canvas& canvas, glm::ivec2 screenPixels, const UiDrawContext& context) {
    WalkCanvas(canvas, screenPixels, [&](const UiVisit& visit) {
        for (const auto& owned : visit.object.Components()) {
            // Graphic is an abstract base, so the exact type match used in the walk could not find
            // it. An object with several graphics draws them in component order.
            auto* graphic = dynamic_cast<Graphic*>(owned.get());
            if (graphic && graphic->IsActiveAndEnabled()) {
                graphic->Draw(context, visit.placement.rect, visit.placement.map, visit.alpha);
            }
        }
    });
}

}  // namespace

void Canvas::OnAlive() {
    UiSystem::Ensure(GetWorld());
}

bool Canvas::IsRoot() const {
    for (const SceneObject* object = GetObject().Parent(); object; object = object->Parent()) {
        if (object->FindComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* object = GetObject().Parent(); object; object = object->Parent()) {
        // No early exit: the last canvas found on the way up is the topmost.
        if (auto* canvas = object->FindComponent<Canvas>()) root = canvas;
    }
    return root;
}

glm::vec2 Canvas::CanvasSize(glm::ivec2 screenPixels) const {
    const float width = referenceWidth > 0 ? referenceWidth : 720.0f;
    // Without a usable screen size the canvas is square, which avoids dividing by zero. Otherwise
    // 1080 by 1920 pixels at width 720 gives 720 by 1280 units.
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return {width, width};
    return {width, width * float(screenPixels.y) / float(screenPixels.x)};
}

float Canvas::ScaleFactor(glm::ivec2 screenPixels) const {
    // 1080 pixels across 720 units gives 1.5; the minimum of one pixel keeps the scale above zero.
    return float(std::max(1, screenPixels.x)) / CanvasSize(screenPixels).x;
}

float Canvas::DrawScale(glm::ivec2 screenPixels) const {
    if (renderMode == CanvasRenderMode::ScreenSpace) return ScaleFactor(screenPixels);
    return pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
}

UiRect Canvas::RootRect(glm::ivec2 screenPixels) const {
    if (renderMode == CanvasRenderMode::WorldSpace) return {{0, 0}, worldSize};
    return {{0, 0}, CanvasSize(screenPixels)};
}

void Canvas::DrawOverlay(QuadBatch& batch, glm::ivec2 screenSize) {
    if (renderMode != CanvasRenderMode::ScreenSpace || !IsRoot()) return;
    NoteDrawnScreenSize(screenSize);
    UiResources& resources = UiResources::Shared();
    const UiDrawContext context{batch, DrawScale(screenSize), float(screenSize.y),
                                resources.Sprites().BuiltIn("white").get(), resources.Glyphs()};
    DrawGraphics(*this, screenSize, context);
}

// The batch counts pixels from the canvas's top-left corner, y down; the canvas stands centred
// on its object, x along the object's right and y along its up.
bool Canvas::DrawWorldCanvas(QuadBatch& batch, glm::mat4& canvasToWorld) {
    if (renderMode != CanvasRenderMode::WorldSpace || !IsRoot()) return false;
    const glm::ivec2 screen = UiScreenSize();
    const float density = DrawScale(screen);
    UiResources& resources = UiResources::Shared();
    const UiDrawContext context{batch, density, worldSize.y * density,
                                resources.Sprites().BuiltIn("white").get(), resources.Glyphs()};
    DrawGraphics(*this, screen, context);
    // Applied right to left: scaling turns pixels into units and flips y, the translation puts the
    // top-left corner at its place around the centre, and the object's pose comes last. For 400 by
    // 100 units at density 2, pixel (0, 0) lands at (-200, 50) and pixel (800, 200) at (200, -50)
    // before the pose.
    canvasToWorld =
        GetTransform().LocalToWorld() *
        glm::translate(glm::mat4(1.0f), glm::vec3(-worldSize.x * 0.5f, worldSize.y * 0.5f, 0.0f)) *
        glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / density, -1.0f / density, 1.0f));
    return true;
}

}  // namespace engine
