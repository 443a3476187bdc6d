/*
 * Switches the graphic's tint on pointer press and release, and on a click plays a sound and emits
 * the key through the base class.
 */
#include "presentation/controls/ZButtonFSM.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"

namespace KelCommon::Controls {

void ZButtonFSM::OnAlive() {
    _mat = engine::WeakRef<engine::Graphic>::To(GetObject().FindComponent<engine::Graphic>());
    Tint(kReleasedTint);
}

void ZButtonFSM::Tint(const engine::Color& tint) {
    // Without a live graphic the tint is skipped, and clicks still send the key.
    if (engine::Graphic* graphic = _mat.Get()) graphic->SetTint(tint);
}

void ZButtonFSM::OnPointerDown(const engine::PointerEventData&) {
    Tint(kPressedTint);
}
void ZButtonFSM::OnPointerUp(const engine::PointerEventData&) {
    Tint(kReleasedTint);
}
void ZButtonFSM::OnPointerClick(const engine::PointerEventData&) {
    engine::PlayEffect(GetWorld(), "click");
    Emit(key);
}

}  // namespace KelCommon::Controls
