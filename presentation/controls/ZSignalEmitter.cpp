#include "presentation/controls/ZSignalEmitter.h"

#include "engine/scene/SceneObject.h"

namespace KelCommon::Controls {

void ZSignalEmitter::OnFirstFrame() {
    _model = engine::WeakRef<Core::IModel>::To(GetObject().FindComponentInParents<Core::IModel>());
    OnBound();
}

}  // namespace KelCommon::Controls
