/*
 * Activates the target object when the bound flag differs from `invert` and deactivates it when
 * they match.
 */
#include "presentation/binders/ObjectBinders.h"

namespace KelCommon::Binders {

void ZBindActive::SetValue(const bool& value) {
    if (engine::SceneObject* object = TargetComponent()) object->SetActive(value != invert);
}

}  // namespace KelCommon::Binders
