#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "core/tasks/EZ.h"
#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace KelCommon::Utils {

// A panel dragged inside its parent, the viewport: on release it snaps back so that it covers
// the viewport edge to edge (top and right edges first when it is the smaller), or, when it
// was let go inside the bounds with `inertia`, glides on for half a second and then snaps.
class NScrollRect final : public engine::Component,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;

    static constexpr float kSnapTime = 0.1f;
    static constexpr float kGlideTime = 0.5f;

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

protected:
    void OnAlive() override;

private:
    // The pointer's movement in the content's units, with the locked axes zeroed.
    glm::vec2 Movement(const engine::PointerEventData& data) const;
    // Snaps back or glides on after a release whose last movement was `movement`.
    void Release(glm::vec2 movement);
    void Stop();

    engine::WeakRef<engine::RectTransform> _content;
    std::shared_ptr<Core::EZ::EZQueue> _motion;
    // The last drag step: a finger usually lifts where it last moved, so the release itself
    // carries no movement and the glide takes this one.
    glm::vec2 _lastMovement{0.0f};
};

}  // namespace KelCommon::Utils
