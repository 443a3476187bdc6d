#pragma once

#include "engine/scene/Component.h"

namespace app {

// The sandbox's walker: strolls straight ahead and, when a wall stops it, turns right and
// walks on, so the character controller's stops and slides can be seen.
class SandboxWalker final : public engine::Component {
public:
    float speed = 2.0f;  // metres per second

protected:
    void OnPhysicsStep() override;

private:
    float _blockedFor = 0.0f;
};

}  // namespace app
