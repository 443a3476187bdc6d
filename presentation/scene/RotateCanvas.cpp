/*
 * Turns objects to suit the camera in two ways. RotateCanvas subscribes to the camera service,
 * keeps a weak reference to the latest camera's transform, and each frame faces along the line
 * from the camera to itself. ZBindLookRotation asks the service every frame and copies the
 * camera's rotation, so its angle does not depend on where it stands.
 */
#include "presentation/scene/RotateCanvas.h"

#include "core/interfaces/ICamera.h"
#include "core/registry/ObservableService.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace KelCommon::Utils {

namespace {

using CameraService = Core::ObservableService<::Core::View::ICamera>;

engine::Transform* CameraTransform(::Core::View::ICamera& camera) {
    engine::Camera* view = camera.Camera().Get();
    return view ? &view->GetTransform() : nullptr;
}

}  // namespace

void RotateCanvas::OnFirstFrame() {
    _subscription = CameraService::OnInstance(
        [self = engine::WeakRef<RotateCanvas>::To(this)](::Core::View::ICamera* camera) {
            RotateCanvas* canvas = self.Get();
            if (!canvas || !camera) return;  // no camera: keep the last one
            if (engine::Transform* transform = CameraTransform(*camera))
                canvas->_camTransform = engine::WeakRef<engine::Transform>::To(transform);
        });
}

void RotateCanvas::OnDestroyed() {
    // The id is 0 until OnFirstFrame has subscribed, so an object destroyed earlier has nothing to
    // remove.
    if (_subscription) CameraService::RemoveOnInstance(_subscription);
}

void RotateCanvas::OnFrame() {
    const engine::Transform* camera = _camTransform.Get();
    if (!camera) return;
    engine::Transform& self = GetTransform();
    // Looking away from the camera is what makes the canvas read correctly from it.
    self.SetForward(self.Position() - camera->Position());
    const engine::Transform* parent = self.Parent();
    // Dividing by the parent's world scale cancels it: with `scale` 0.02 under a parent scaled by
    // 2, the local scale becomes 0.01. Only x is read, which presumes a uniformly scaled parent; a
    // zero leaves the local scale as it was.
    const float parentScale = parent ? parent->LossyScale().x : 1.0f;
    if (parentScale != 0.0f) self.SetLocalScale(glm::vec3(scale / parentScale));
}

void ZBindLookRotation::OnFrame() {
    CameraService::Try([this](::Core::View::ICamera& camera) {
        if (engine::Transform* transform = CameraTransform(camera))
            GetTransform().SetRotation(transform->Rotation());
    });
}

}  // namespace KelCommon::Utils
