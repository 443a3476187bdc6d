/*
 * Reports which controls a tap can reach on the root canvases. For each canvas, topmost first, it
 * walks the elements, keeps the hittable ones that carry an active click handler, and hit-tests
 * the centre of each to learn what a tap there lands on. A canvas with no such control is left out
 * of the reply.
 */
#include "engine/ui/DialogCommands.h"

#include "engine/automation/Driver.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

const Component* ClickHandlerOn(const SceneObject& object) {
    for (const auto& owned : object.Components())
        if (owned->IsActiveAndEnabled() && dynamic_cast<const PointerClickHandler*>(owned.get()))
            return owned.get();
    return nullptr;
}

nlohmann::ordered_json Pair(glm::vec2 v) {
    return nlohmann::ordered_json::array({v.x, v.y});
}

nlohmann::ordered_json Controls(const UiSystem& ui, const Canvas& canvas, glm::ivec2 screen) {
    const float scale = canvas.ScaleFactor(screen);
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    WalkCanvas(canvas, screen, [&](const UiVisit& visit) {
        if (!visit.hittable) return;
        const Component* handler = ClickHandlerOn(visit.object);
        if (!handler) return;
        // The map takes the layout rectangle to canvas units and the scale takes those to pixels:
        // at 1.5, a control at (100, 200) sized 80 by 40 becomes (150, 300) sized 120 by 60.
        const UiRect canvasRect = visit.placement.map.Apply(visit.placement.rect);
        const UiRect rect{canvasRect.min * scale, canvasRect.size * scale};
        const UiHit hit = ui.HitTest(rect.Center());
        nlohmann::ordered_json control;
        control["path"] = visit.object.Path();
        control["rect"] = {rect.min.x, rect.min.y, rect.size.x, rect.size.y};
        control["centre"] = Pair(rect.Center());
        control["hit"] = hit.graphic ? nlohmann::ordered_json(hit.graphic->GetObject().Path()) : nullptr;
        // Compares component addresses, so a control whose centre tap goes to a different handler
        // is still listed, with false here.
        control["reaches"] = UiSystem::ClickTargetOf(hit) == handler;
        controls.push_back(std::move(control));
    });
    return controls;
}

}  // namespace

void RegisterDialogCommands(Driver& driver, World& world) {
    // The handler keeps a reference to the world, which must therefore outlive every run of the
    // command. Canvases and screen size are read afresh on each run.
    driver.Register("dialogs", [&world](const nlohmann::json&, nlohmann::ordered_json& reply) {
        const UiSystem& ui = UiSystem::Ensure(world);
        const glm::ivec2 screen = UiScreenSize();
        nlohmann::ordered_json dialogs = nlohmann::ordered_json::array();
        for (const Canvas* canvas : ui.RootCanvasesTopFirst()) {
            nlohmann::ordered_json controls = Controls(ui, *canvas, screen);
            if (controls.empty()) continue;
            dialogs.push_back({{"path", canvas->GetObject().Path()},
                               {"sortOrder", canvas->sortOrder},
                               {"controls", std::move(controls)}});
        }
        reply["screen"] = {screen.x, screen.y};
        reply["dialogs"] = std::move(dialogs);
    });
}

}  // namespace engine
