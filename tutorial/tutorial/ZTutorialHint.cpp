#include "tutorial/tutorial/ZTutorialHint.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace Tutorial {

void ZTutorialHint::OnFrame() {
    const engine::Input* input = engine::Input::Of(GetWorld());
    if (input && input->PrimaryDown()) GetObject().Destroy();
}

}  // namespace Tutorial
