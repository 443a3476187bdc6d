/*
 * Makes the toast model available to prefabs, with one tunable field.
 */
#include "tutorial/toast/ToastComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "tutorial/toast/ModelToast.h"

namespace Toast {

void RegisterToastComponents(engine::ComponentFactory& factory) {
    // Prefabs refer to both strings, so renaming either means updating them too.
    factory.Register<ModelToast>("ModelToast").Field("defaultDuration", &ModelToast::defaultDuration);
}

}  // namespace Toast
