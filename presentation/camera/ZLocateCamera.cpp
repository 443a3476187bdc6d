/*
 * Subscribes on the first frame to camera registrations and writes the reported camera into the
 * canvas found on the same object, until destruction ends the subscription.
 */
#include "presentation/camera/ZLocateCamera.h"

#include "core/interfaces/ICamera.h"
#include "core/registry/ObservableService.h"
#include "engine/scene/SceneObject.h"

namespace Core::View {

void ZLocateCamera::OnFirstFrame() {
    _canvas = engine::WeakRef<engine::Canvas>::To(GetObject().FindComponent<engine::Canvas>());
    _subscription = KelCommon::Core::ObservableService<ICamera>::OnInstance(
        [self = engine::WeakRef<ZLocateCamera>::To(this)](ICamera* camera) {
            // The callback captures a weak reference, so a call that outlives this component or
            // its canvas does nothing.
            ZLocateCamera* locator = self.Get();
            engine::Canvas* canvas = locator ? locator->_canvas.Get() : nullptr;
            if (!canvas) return;
            // A null camera clears the canvas's reference instead of leaving the old one.
            canvas->renderCamera = camera ? camera->Camera() : engine::WeakRef<engine::Camera>();
            canvas->planeDistance = 1.0f;
        });
}

void ZLocateCamera::OnDestroyed() {
    if (_subscription) KelCommon::Core::ObservableService<ICamera>::RemoveOnInstance(_subscription);
}

}  // namespace Core::View
