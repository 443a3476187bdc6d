/*
 * Registers itself as the IInput service, then passes the watched keys that went down in a frame
 * to its listeners.
 */
#include "presentation/controls/InputService.h"

#include "core/registry/ObservableService.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace KelCommon::Controls {

void InputService::OnAlive() {
    Core::ObservableService<IInput>::Register(this);
}

void InputService::OnFrame() {
    const engine::Input* input = engine::Input::Of(GetWorld());
    if (!input || !input->AnyKeyDown() || _listeners.Empty()) return;
    // Two watched keys going down in one frame give two calls.
    for (engine::KeyCode key : usedKeys) {
        if (input->GetKeyDown(key)) _listeners.Invoke(key);
    }
}

}  // namespace KelCommon::Controls
