#include "tutorial/tutorial/ZTutorialHint.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace Tutorial {

void ZTutorialHint::OnFrame() {
    const engine::Input* input = engine::Input::Of(GetWorld());
    // Any step of a pressed pointer counts, not only the press: a finger already on the glass
    // when the scene came up drags the stick without a new press, and the hint has been heeded.
    if (input && (input->PrimaryDown() || !input->PointerEvents().empty())) GetObject().Destroy();
}

}  // namespace Tutorial
