#pragma once

#include <glm/vec3.hpp>

#include "engine/base/Trackable.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace app {

// Keeps the sandbox camera behind and above its target, easing after it.
class SandboxFollowCamera final : public engine::Component {
public:
    engine::WeakRef<engine::Transform> target;
    glm::vec3 offset{0.0f, 6.0f, -9.0f};  // in the target's frame, heading only
    float smoothing = 4.0f;               // per second

    int ExecutionOrder() const override { return 1000; }

protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    glm::vec3 Goal() const;
};

}  // namespace app
