#include "presentation/controls/ZKeySignal.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace KelCommon::Controls {

// Read only on a key press, so the walk up the tree costs nothing on other frames.
bool ZKeySignal::Shown() const {
    for (const engine::SceneObject* object = &GetObject(); object; object = object->Parent()) {
        if (const auto* canvas = object->FindComponent<engine::Canvas>(); canvas && !canvas->IsEnabled())
            return false;
        const auto* group = object->FindComponent<engine::CanvasGroup>();
        if (group && group->IsEnabled() && group->alpha < 0.99f) return false;
    }
    return true;
}

void ZKeySignal::OnFrame() {
    const engine::Input* input = engine::Input::Of(GetWorld());
    if (!input || !input->AnyKeyDown()) return;
    for (engine::KeyCode pressed : keys) {
        if (!input->GetKeyDown(pressed)) continue;
        if (Shown()) Emit(key);
        return;  // two of its keys at once are still one press
    }
}

}  // namespace KelCommon::Controls
