/*
 * Steers the arrow once per frame, after the frame's other work. OnAfterFrame picks a desired
 * position, facing and up vector according to whether OnScreen finds the target in view, then
 * moves and turns a fraction of the way there, so switching between the two poses is a glide and
 * not a jump. The target is held weakly: once its object is gone, the arrow hides as if none had
 * been set.
 */
#include "tutorial/tutorial/ModelTutorialArrow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Rotations.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiScreen.h"
#include "tutorial/tutorial/ViewportPoint.h"

namespace Tutorial {

void ModelTutorialArrow::OnAlive() {
    KelCommon::Core::ObservableService<ITutorialArrow>::Register(this);
    const std::string where = "ModelTutorialArrow on \"" + GetObject().Path() + "\": expected ";
    if (!GetObject().Parent()) engine::Log::Error(where + "to be a child of the player, found no parent");
    const auto& children = GetObject().Children();
    if (children.empty()) {
        engine::Log::Error(where + "a child object to show as the arrow, found none");
        return;
    }
    arrow = engine::WeakRef<engine::SceneObject>::To(children.front().get());
}

void ModelTutorialArrow::OnDestroyed() {
    KelCommon::Core::ObservableService<ITutorialArrow>::Release(this);
}

// Without a camera the answer is false, which leaves the arrow in its idle pose. Viewport
// coordinates run from 0 to 1, so with the 0.05 margin a point at x = 0.97 already counts as out
// of view.
bool ModelTutorialArrow::OnScreen(const engine::Transform& target) const {
    const Core::View::ICamera* camera = _camera.Instance();
    const engine::Camera* view = camera ? camera->Camera().Get() : nullptr;
    if (!view) return false;
    const glm::vec3 p = WorldToViewportPoint(*view, target.Position(), engine::UiScreenSize());
    // Behind the camera the projection mirrors into the frame: that is not "in view".
    if (p.z <= 0.0f) return false;
    const auto inside = [](float v) { return v > kViewportMargin && v < 1.0f - kViewportMargin; };
    return inside(p.x) && inside(p.y);
}

void ModelTutorialArrow::OnAfterFrame() {
    const engine::Transform* target = _target.Get();
    // Hides the child and not this object, whose component has to go on watching for the next
    // target.
    if (engine::SceneObject* shown = arrow.Get()) shown->SetActive(target != nullptr);
    if (!target) return;

    engine::Transform& self = GetTransform();
    // Without a player to hover over, the idle arrow stays where it is instead of climbing away.
    const engine::SceneObject* parent = GetObject().Parent();
    const glm::vec3 idle =
        parent ? parent->GetTransform().Position() + glm::vec3(0.0f, vOffset, 0.0f) : self.Position();

    glm::vec3 desired;
    glm::vec3 facing;
    glm::vec3 up;
    if (OnScreen(*target)) {
        desired = target->Position() + glm::vec3(0.0f, kAboveTarget, 0.0f);
        facing = glm::vec3(0.0f, -1.0f, 0.0f);
        const float r = static_cast<float>(GetTime().RealTimeSinceStartup());
        // Facing straight down, a vertical up vector would be parallel to it and define no turn.
        // This one is horizontal and circles once every 2π, about 6.3 seconds, which makes the
        // arrow spin.
        up = glm::vec3(std::sin(r), 0.0f, std::cos(r));
    } else {
        desired = idle;
        facing = target->Position() - self.Position();
        facing.y = 0.0f;
        up = glm::vec3(0.0f, 1.0f, 0.0f);
    }

    const float dt = GetTime().DeltaTime();
    // At 60 frames a second the step is 20/60, a third of the remaining way. From 0.05 seconds a
    // frame it reaches 1, and the clamp keeps the arrow from overshooting.
    const float step = std::clamp(kFollowRate * dt, 0.0f, 1.0f);
    self.SetPosition(self.Position() + (desired - self.Position()) * step);
    // Straight above or below it there is no way to face: keep the last turn.
    if (glm::length(facing) > 1e-4f)
        self.SetRotation(
            engine::Slerp(self.Rotation(), engine::LookRotation(glm::normalize(facing), up), step));
}

}  // namespace Tutorial
