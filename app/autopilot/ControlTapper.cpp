/*
 * Taps a control by injecting a mouse press at its screen centre and holding the release back
 * until the next Busy call, so Busy has to run on a later frame before another Tap.
 */
#include "app/autopilot/ControlTapper.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCommands.h"

namespace app {

bool ControlTapper::Tap(const engine::SceneObject& control, engine::Input& input) {
    if (!control.IsActiveInHierarchy()) return false;
    const std::optional<glm::vec2> centre = engine::ScreenCenterOf(control);
    if (!centre) return false;
    input.InjectPointer({engine::PointerEvent::kMousePointer, engine::PointerPhase::Down, *centre});
    _down = centre;
    return true;
}

bool ControlTapper::Busy(engine::Input& input) {
    if (!_down) return false;
    // Released where the press landed, even if the control has moved since.
    input.InjectPointer({engine::PointerEvent::kMousePointer, engine::PointerPhase::Up, *_down});
    _down.reset();
    return true;
}

}  // namespace app
