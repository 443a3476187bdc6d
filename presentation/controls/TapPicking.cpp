/*
 * Resolves a tap in stages, from registered camera to ray, to collider, to clickable component,
 * and returns false at the first stage that yields nothing.
 */
#include "presentation/controls/TapPicking.h"

#include "core/interfaces/ICamera.h"
#include "core/registry/ObservableService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiScreen.h"
#include "presentation/camera/ScreenRay.h"
#include "presentation/controls/ZClickable.h"

namespace KelCommon::Controls {

bool ClickObjectAt(engine::World& world, glm::vec2 screenPixels) {
    ::Core::View::ICamera* camera = Core::ObservableService<::Core::View::ICamera>::Instance();
    // A camera service can be registered while its Camera reference is empty, so both are checked.
    engine::Camera* view = camera ? camera->Camera().Get() : nullptr;
    const engine::ScenePhysics* physics = world.GetSystem<engine::ScenePhysics>();
    if (!view || !physics) return false;
    const ::Core::View::Ray ray = ::Core::View::ScreenPointToRay(*view, screenPixels, engine::UiScreenSize());
    engine::RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, &hit) || !hit.collider) return false;
    // Just the first hit is considered, so an object that is not clickable blocks a clickable one
    // behind it.
    IClickable* clickable = hit.collider->GetObject().FindComponent<IClickable>();
    if (!clickable) return false;
    clickable->OnClick();
    return true;
}

}  // namespace KelCommon::Controls
