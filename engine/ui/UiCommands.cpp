/*
 * Registers three driver commands that work on the interface of a running world: press a control,
 * read a label, and ask what lies under a point. press and label find their object by path through
 * ObjectArg, while hit takes its coordinates from the command. A press or label request that can't
 * be met throws DriverError with the path in the message. The handlers hold world and input by
 * reference, so both must outlive the driver's use of them.
 */
#include "engine/ui/UiCommands.h"

#include "engine/automation/Driver.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<glm::vec2> ScreenCenterOf(const SceneObject& object) {
    const auto* rect = object.FindComponent<RectTransform>();
    Canvas* canvas = object.FindComponentInParents<Canvas>();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (!rect || !root || root->renderMode != CanvasRenderMode::ScreenSpace) return std::nullopt;
    // From canvas units to render pixels: a centre at (360, 100) with a factor of 1.5 gives (540,
    // 150).
    return rect->CanvasRect().Center() * root->ScaleFactor(UiScreenSize());
}

namespace {

SceneObject& ObjectArg(World& world, const nlohmann::json& command) {
    const std::string path = Driver::StringArg(command, "path");
    SceneObject* object = world.Find(path);
    if (!object) throw DriverError{"no object at \"" + path + "\""};
    return *object;
}

}  // namespace

void RegisterUiCommands(Driver& driver, World& world, Input& input) {
    driver.Register("press", [&](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        SceneObject& object = ObjectArg(world, c);
        if (!object.IsActiveInHierarchy()) throw DriverError{"\"" + object.Path() + "\" is not active"};
        const std::optional<glm::vec2> centre = ScreenCenterOf(object);
        if (!centre) throw DriverError{"\"" + object.Path() + "\" is not a control on a screen canvas"};
        const auto id = static_cast<int64_t>(Driver::NumberArg(c, "id", PointerEvent::kMousePointer));
        input.InjectPointer({id, PointerPhase::Down, *centre});
        // A frame runs between down and up, so the press is handled before the release arrives. It
        // may change or remove the object, so only the centre found beforehand is used from here.
        driver.Host().AdvanceFrames(1);
        input.InjectPointer({id, PointerPhase::Up, *centre});
        driver.Host().AdvanceFrames(1);
        reply["x"] = centre->x;
        reply["y"] = centre->y;
    });
    driver.Register("label", [&](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        SceneObject& object = ObjectArg(world, c);
        const auto* label = object.FindComponent<Label>();
        if (!label) throw DriverError{"\"" + object.Path() + "\" has no Label"};
        reply["text"] = label->text;
        reply["active"] = object.IsActiveInHierarchy();
    });
    driver.Register("hit", [&](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        const glm::vec2 point{float(Driver::NumberArg(c, "x")), float(Driver::NumberArg(c, "y"))};
        const UiHit hit = UiSystem::Ensure(world).HitTest(point);
        if (hit.graphic) {
            reply["path"] = hit.graphic->GetObject().Path();
        } else {
            // A miss is an answer, not an error: path is null.
            reply["path"] = nullptr;
        }
    });
}

}  // namespace engine
