/*
 * Looks up the host model once and keeps it weakly for Emit.
 */
#include "presentation/controls/ZSignalEmitter.h"

#include "engine/scene/SceneObject.h"

namespace KelCommon::Controls {

Core::IModel* ZSignalEmitter::FindHost() const {
    return GetObject().FindComponentInParents<Core::IModel>();
}

void ZSignalEmitter::OnFirstFrame() {
    _model = engine::WeakRef<Core::IModel>::To(FindHost());
    // Comes after the binding, so an override can already emit.
    OnBound();
}

}  // namespace KelCommon::Controls
