#pragma once

#include <glm/vec3.hpp>

#include "engine/base/Trackable.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Animation {

// One coin's trip: where it leaves from and lands, each an object plus an offset read afresh on
// every step (so a moving target is followed), when it leaves and how long it flies.
struct CoinFlight {
    engine::WeakRef<engine::Transform> from;
    glm::vec3 fromOffset{0.0f};
    engine::WeakRef<engine::Transform> to;
    glm::vec3 toOffset{0.0f};
    float delay = 0.0f;
    float duration = 1.0f;
    float arcHeight = 3.0f;
};

// Puts `coin` (already taken from the pool and active) at the start and flies it along the arc on the global
// task runner, easing out, and deactivates it on landing, which gives it back to the pool. An end whose
// object is gone keeps its last known position.
void LaunchCoin(engine::SceneObject& coin, const CoinFlight& flight);

}  // namespace Animation
