/*
 * Looks up an observable of object-reference type by `key`, stores a weak reference to its own
 * object there, and destroys itself even when none was found, so there is no second try.
 */
#include "presentation/scene/ZLinkSceneObject.h"

#include "engine/base/Trackable.h"
#include "engine/scene/SceneObject.h"
#include "presentation/utils/FindObservable.h"

namespace KelCommon::Utils {

void ZLinkSceneObject::OnFirstFrame() {
    using ObjectRef = engine::WeakRef<engine::SceneObject>;
    if (auto observable = Helpers::FindObservable<ObjectRef>(GetObject(), key))
        observable.SetValue(ObjectRef::To(&GetObject()));
    Destroy();
}

}  // namespace KelCommon::Utils
